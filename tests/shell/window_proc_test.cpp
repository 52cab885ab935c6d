/*
 * Drives the shell's window procedure and window creation through the fake platform and reads
 * their effects from shared globals: the quit post and its code, the mark counter, the viewport
 * size and the page scale. Each table row resets the fake and seeds the viewport to 5 x 5 first,
 * so a 5 x 5 afterwards shows the message left the size alone. The creation tests read the fake's
 * ordered call log to see which platform steps ran, and which were undone after a failure.
 */
#include "shell/timing_log.h"
#include "shell/window.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>

namespace {

using platform::Message;

// One row: a message and the state windowProc must leave behind; marks counts increments of
// markCounter from 0.
struct ProcCase {
    const char* what;
    Message message;
    bool quits;
    int32_t marks;        // marks requested
    // 5 x 5 means unchanged, since every row starts from a 5 x 5 viewport.
    int32_t width, height;  // viewport after the message
};

TEST(WindowProc, TurnsMessagesIntoTheShowsActions)
{
    // The minimised row expects 0 x 0, so a zero size is applied like any other rather than
    // skipped.
    const ProcCase cases[] = {
        {"size", {platform::msgSize, 0, platform::packSize(960, 704)}, false, 0, 960, 704},
        {"minimised", {platform::msgSize, 0, platform::packSize(0, 0)}, false, 0, 0, 0},
        {"escape", {platform::msgKeyDown, platform::keyEscape, 0}, true, 0, 5, 5},
        {"space", {platform::msgKeyDown, platform::keySpace, 0}, false, 1, 5, 5},
        {"another key", {platform::msgKeyDown, 'a', 0}, false, 0, 5, 5},
        {"close", {platform::msgClose, 0, 0}, true, 0, 5, 5},
        {"screen saver", {platform::msgSysCommand, platform::sysScreenSave, 0}, false, 0, 5, 5},
        {"monitor power", {platform::msgSysCommand, platform::sysMonitorPower, 0}, false, 0, 5, 5},
        {"unknown", {0x0200, 1, 2}, false, 0, 5, 5},
    };
    for (const ProcCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake is reset for each row so a quit posted by escape or close does not carry into
        // the next row.
        resetFake();
        resizeViewport(5, 5);
        markCounter = 0;
        EXPECT_EQ(windowProc(c.message), 0);
        EXPECT_EQ(fake.quitPosted, c.quits);
        // Every quit posted here carries code 0, and rows that post none leave it at 0.
        EXPECT_EQ(fake.quitCode, 0);
        EXPECT_EQ(markCounter, c.marks);
        EXPECT_EQ(viewportWidth, c.width);
        EXPECT_EQ(viewportHeight, c.height);
    }
}

// The live show's pages stay at their 1024 x 768 layout whatever the window; the web
// page's canvas is always the 4:3 picture, and its pages follow its height.
TEST(WindowProc, PagesFollowTheHeightOnlyWhereAsked)
{
    const struct {
        const char* what;
        bool follow;
        int width, height;
        float scale;
    } cases[] = {
        {"desktop, larger window", false, 1600, 1200, 0.75f},
        {"web, twice the density", true, 2048, 1536, 2.0f},
        {"web, a phone upright", true, 600, 450, 450.0f / 768.0f},
        {"web, minimised", true, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // pagesFollowHeight and pageScale are globals shared with other tests, so they are put
        // back to false and 1.0 once the loop ends.
        pagesFollowHeight = c.follow;
        // Preset to 0.75 so the desktop row, expecting 0.75, shows that a resize leaves the scale
        // alone when pages do not follow. Where they do, the scale is height / 768: 1536 gives
        // 2.0, 450 gives 0.5859, and a 0 height gives 0.
        pageScale = 0.75f;
        windowProc(Message{platform::msgSize, 0, platform::packSize(c.width, c.height)});
        EXPECT_EQ(pageScale, c.scale);
    }
    pagesFollowHeight = false;
    pageScale = 1.0f;
}

// Three key-downs of space with no key-up between them give three marks, so repeats are not
// filtered out.
TEST(WindowProc, EveryAutoRepeatOfSpaceIsAMark)
{
    markCounter = 0;
    for (int i = 0; i < 3; ++i)
        windowProc(Message{platform::msgKeyDown, platform::keySpace, 0});
    EXPECT_EQ(markCounter, 3);
}

TEST(ShowWindow, WindowedIsA960By704ClientAreaThatReportsItsSize)
{
    resetFake();
    // The viewport is zeroed first, so 960 x 704 afterwards can only come from the new window
    // reporting its client size.
    resizeViewport(0, 0);
    ASSERT_TRUE(createShowWindow(WindowMode::windowed));
    EXPECT_EQ(fake.calls.at(0), "register test");
    EXPECT_TRUE(fake.called("window dudizu 960x704 windowed"));
    // Windowed mode neither hides the cursor nor changes the display mode.
    EXPECT_FALSE(fake.called("hide cursor"));
    EXPECT_FALSE(fake.called("mode 1024x768"));
    EXPECT_EQ(viewportWidth, 960);
    EXPECT_EQ(viewportHeight, 704);
}

TEST(ShowWindow, FailuresTakeDownWhatWasMade)
{
    resetFake();
    // With no display the call fails before any window is asked for.
    fake.displayPresent = false;
    EXPECT_FALSE(createShowWindow(WindowMode::windowed));
    EXPECT_FALSE(fake.called("window dudizu 960x704 windowed"));

    resetFake();
    // When the window itself cannot be made, the sound, display mode, cursor and class
    // registration already set up are each undone.
    fake.windowCreates = false;
    EXPECT_FALSE(createShowWindow(WindowMode::windowed));
    EXPECT_TRUE(fake.called("sound stop"));
    EXPECT_TRUE(fake.called("restore mode"));
    EXPECT_TRUE(fake.called("show cursor"));
    EXPECT_TRUE(fake.called("unregister"));
}

}  // namespace
