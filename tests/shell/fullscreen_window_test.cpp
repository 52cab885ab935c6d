/*
 * Checks the fullscreen path of createShowWindow against the scripted platform: the 1024x768 mode
 * is asked for, the cursor hidden, and only then the window made, while a missing mode means no
 * hidden cursor and no window call at all.
 */
#include "shell/window.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(FullscreenWindow, SwitchesTo1024By768AndHidesTheCursor)
{
    resetFake();
    fake.clientWidth = 1024;
    fake.clientHeight = 768;
    ASSERT_TRUE(createShowWindow(WindowMode::fullscreen));
    int mode = fake.indexOf("mode 1024x768");
    int cursor = fake.indexOf("hide cursor");
    int window = fake.indexOf("window dudizu 1024x768 fullscreen");
    ASSERT_GE(mode, 0);
    EXPECT_LT(mode, cursor);
    EXPECT_LT(cursor, window);
    EXPECT_EQ(viewportWidth, 1024);
    EXPECT_EQ(viewportHeight, 768);
}

TEST(FullscreenWindow, WithoutTheModeThereIsNoWindowAndNoFallback)
{
    resetFake();
    fake.modeAvailable = false;
    EXPECT_FALSE(createShowWindow(WindowMode::fullscreen));
    EXPECT_FALSE(fake.called("hide cursor"));
    for (const std::string& call : fake.calls)
        EXPECT_NE(call.rfind("window", 0), 0u) << call;
}

}  // namespace
