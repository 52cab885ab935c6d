#include "shell/gl_context.h"
#include "shell/main_loop.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "shell/timing_log.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>

// The loop's tests build the windowed program.
namespace {

int framesDrawn = 0;
int framesBeforeQuit = -1;  // posts Escape after this many frames; -1 never

void fakeFrame()
{
    ++framesDrawn;
    fake.calls.push_back("frame");
    if (framesDrawn == framesBeforeQuit)
        fake.messages.push_back({platform::msgKeyDown, platform::keyEscape, 0});
}

void resetLoop()
{
    resetFake();
    fake.contextCreates = false;  // no GL here: the frames are fakes
    framesDrawn = 0;
    framesBeforeQuit = -1;
    showPrepared = false;
    markCounter = 0;
    showHooks = ShowHooks{};
    showHooks.renderFrame = fakeFrame;
}

class Loop : public ::testing::Test {
protected:
    void SetUp() override { resetLoop(); }
    int count(const std::string& name) const { return static_cast<int>(std::count(fake.calls.begin(), fake.calls.end(), name)); }
};

TEST_F(Loop, StartUpOrder)
{
    fake.activeFrames = 0;
    EXPECT_EQ(runShow(WindowMode::windowed), 0);
    const char* order[] = {"register test", "window dudizu 960x704 windowed", "sound init 1 44100",
                           "music load velorine.it 1024", "sound start", "create context", "sleep 1000", "frame",
                           "play 7 restart"};
    int last = -1;
    for (const char* call : order) {
        int at = fake.indexOf(call);
        EXPECT_GT(at, last) << call;
        last = at;
    }
}

TEST_F(Loop, MessagesWaitingBeforeTheFirstFrameAreHandledFirst)
{
    fake.messages.push_back({platform::msgKeyDown, platform::keySpace, 0});
    fake.messages.push_back({platform::msgSize, 0, platform::packSize(640, 480)});
    fake.activeFrames = 0;
    runShow(WindowMode::windowed);
    EXPECT_EQ(markCounter, 1);
    EXPECT_LT(fake.indexOf("message 5"), fake.indexOf("frame"));
    EXPECT_LT(fake.indexOf("message 256"), fake.indexOf("frame"));
}

TEST_F(Loop, PlaysOnceRightAfterTheFirstFrameAndEndsWithTheMusic)
{
    fake.activeFrames = 4;
    EXPECT_EQ(runShow(WindowMode::windowed), 0);
    EXPECT_EQ(count("play 7 restart"), 1);
    EXPECT_EQ(fake.indexOf("play 7 restart"), fake.indexOf("frame") + 1);
    // Active for four checks; the fifth frame is drawn, then the loop ends.
    EXPECT_EQ(framesDrawn, 5);
    // Only the context's teardown follows the last check.
    ASSERT_GE(fake.calls.size(), 2u);
    EXPECT_EQ(fake.calls[fake.calls.size() - 2], "is active");
    EXPECT_EQ(fake.calls.back(), "delete context");
}

TEST_F(Loop, EscapeEndsItWhileTheMusicPlays)
{
    fake.activeFrames = 1000;
    framesBeforeQuit = 3;
    EXPECT_EQ(runShow(WindowMode::windowed), 0);
    EXPECT_EQ(framesDrawn, 3);
    EXPECT_FALSE(fake.called("sound stop"));
}

TEST_F(Loop, WithoutASoundDeviceItRunsUntilClose)
{
    fake.soundDevice = false;
    framesBeforeQuit = 50;
    showHooks.renderFrame = [] {
        fakeFrame();
        if (framesDrawn == framesBeforeQuit)
            fake.messages.back() = platform::Message{platform::msgClose, 0, 0};
    };
    EXPECT_EQ(runShow(WindowMode::windowed), 0);
    EXPECT_EQ(framesDrawn, 50);
    EXPECT_FALSE(fake.called("music load velorine.it 1024"));
    EXPECT_FALSE(fake.called("is active"));
}

TEST_F(Loop, AModuleThatDoesNotLoadMeansASilentShow)
{
    fake.musicHandle = 0;
    framesBeforeQuit = 20;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runShow(WindowMode::windowed), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("scripted sound failure"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(framesDrawn, 20);
    EXPECT_FALSE(fake.called("play 0 restart"));
}

TEST_F(Loop, NoWindowIsAFailureWithOneLineAndExitCode1)
{
    fake.displayPresent = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runShow(WindowMode::windowed), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_NE(err.find("scripted failure"), std::string::npos);
    EXPECT_EQ(framesDrawn, 0);
}

TEST_F(Loop, AContextThatFailedHalfWayIsStillHandedToTheTeardown)
{
    // createGLContext fails (here: made, but not current): the platform keeps what it
    // made, and the end of the show deletes it.
    fake.contextCreates = false;
    fake.activeFrames = 0;
    runShow(WindowMode::windowed);
    EXPECT_GT(fake.indexOf("delete context"), fake.indexOf("frame"));
    EXPECT_EQ(count("delete context"), 1);
}

TEST_F(Loop, TheContextIsAnnouncedAndWithdrawn)
{
    static std::vector<bool> changes;
    changes.clear();
    fake.contextCreates = true;
    fake.activeFrames = 0;
    showHooks.contextChanged = [](bool current) { changes.push_back(current); };
    runShow(WindowMode::windowed);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// The live show started at 2.5 s: the 150 frames before it (at 60 a second) run undrawn
// after the pause, preparation first; the clocks then read 2.5 s on the real counter,
// whose value here lies below the shifted start; the music is placed, then played.
TEST_F(Loop, ALaterStartSkipsTheEarlierFramesAndPlacesTheMusic)
{
    static std::vector<float> times, steps;
    static int preparations;
    times.clear();
    steps.clear();
    preparations = 0;
    showHooks.prepareShow = [] {
        ++preparations;
        startShowClocks();
    };
    showHooks.skipFrame = [] {
        fake.calls.push_back("skip");
        prepareShowOnce();
        updateShowClocks();
        times.push_back(showSeconds);
        steps.push_back(frameSeconds);
    };
    static float firstFrameTime;
    firstFrameTime = -1.0f;
    showHooks.renderFrame = [] {
        if (framesDrawn == 0)
            firstFrameTime = showClock.elapsedSeconds();
        fakeFrame();
    };
    // The clocks read the frequency at static construction, maybe before the fake's.
    frameClock.frequency = showClock.frequency = fake.frequency;
    fake.counterValue = 1000;  // 1 ms on the fake's 1 MHz counter
    fake.activeFrames = 0;
    EXPECT_EQ(runShow(WindowMode::windowed, 2.5), 0);

    EXPECT_EQ(preparations, 1);
    ASSERT_EQ(times.size(), 150u);
    for (size_t n = 0; n < times.size(); ++n) {
        EXPECT_EQ(times[n], static_cast<float>(static_cast<double>(n) / 60.0)) << n;
        EXPECT_EQ(steps[n], n == 0 ? 0.0f : static_cast<float>(1.0 / 60.0)) << n;
    }
    EXPECT_EQ(readShowCounter, &platform::counter);
    EXPECT_EQ(frameClock.frequency, fake.frequency);
    EXPECT_EQ(firstFrameTime, 2.5f);
    fake.counterValue += 250000;
    EXPECT_EQ(showClock.elapsedSeconds(), 2.75f);
    EXPECT_EQ(frameClock.elapsedSeconds(), 0.25f);

    EXPECT_GT(fake.indexOf("skip"), fake.indexOf("sleep 1000"));
    EXPECT_EQ(fake.indexOf("frame"), fake.indexOf("skip") + 150);
    EXPECT_EQ(fake.indexOf("position 7 2.5"), fake.indexOf("frame") + 1);
    EXPECT_EQ(fake.indexOf("play 7"), fake.indexOf("frame") + 2);
    EXPECT_FALSE(fake.called("play 7 restart"));

    // Start 0, in the same process: the show as ever, nothing skipped, the music from
    // its start.
    resetFake();
    fake.contextCreates = false;
    fake.activeFrames = 0;
    framesDrawn = 0;
    EXPECT_EQ(runShow(WindowMode::windowed, 0.0), 0);
    EXPECT_FALSE(fake.called("skip"));
    EXPECT_FALSE(fake.called("position 7 0"));
    EXPECT_EQ(fake.indexOf("play 7 restart"), fake.indexOf("frame") + 1);
}

// Shows one after another in one process, stepped as the web page steps them: each
// prepares in its own context, starts its music right after its first frame, ends with
// it, and numbers its time marks from the first. Only the world outside (the fake) is
// reset between them.
TEST_F(Loop, EachSteppedShowInOneProcessRunsLikeTheFirst)
{
    static int preparations;
    preparations = 0;
    showHooks.prepareShow = [] { ++preparations; };
    showHooks.renderFrame = [] {
        prepareShowOnce();
        fakeFrame();
    };
    for (const double start : {0.0, 0.0, 2.5}) {
        const int show = preparations + 1;
        SCOPED_TRACE(show);
        resetFake();
        fake.contextCreates = false;
        fake.activeFrames = 4;
        fake.messages.push_back({platform::msgKeyDown, platform::keySpace, 0});
        framesDrawn = 0;
        ASSERT_TRUE(openShow(WindowMode::windowed, start));
        startShow();
        int steps = 0;
        while (showStep() && steps < 100)
            ++steps;
        EXPECT_EQ(closeShow(), 0);
        destroyShowWindow();
        // Active for four checks; the fifth frame hears the end.
        EXPECT_EQ(steps, 5);
        EXPECT_EQ(preparations, show);
        EXPECT_EQ(markCounter, 1);
        const int play = fake.indexOf(start > 0.0 ? "play 7" : "play 7 restart");
        EXPECT_EQ(play, fake.indexOf("frame") + (start > 0.0 ? 2 : 1));
        EXPECT_EQ(count("is active"), 5);
    }
}

// The stepped form (one call per displayed frame, for the web page) keeps the loop's rules:
// the same calls in the same order as runShow, less the pause, which the page's start
// screen takes; each step draws exactly one frame, and the last step ends the show.
TEST(SteppedLoop, MakesTheLoopsCallsOneFramePerStep)
{
    struct Script {
        const char* name;
        int activeFrames;
        int escapeAfter;  // frames; -1 never
        std::vector<platform::Message> waiting;
        double start;
    };
    const platform::Message space{platform::msgKeyDown, platform::keySpace, 0};
    const platform::Message size{platform::msgSize, 0, platform::packSize(640, 480)};
    const Script scripts[] = {
        {"ends with the music", 4, -1, {}, 0.0},
        {"messages before the first frame", 2, -1, {space, size, space}, 0.0},
        {"Escape while the music plays", 1000, 3, {}, 0.0},
        {"a later start", 3, -1, {size}, 2.5},
    };
    for (const Script& script : scripts) {
        auto prepare = [&script] {
            resetLoop();
            fake.activeFrames = script.activeFrames;
            framesBeforeQuit = script.escapeAfter;
            fake.messages.assign(script.waiting.begin(), script.waiting.end());
        };
        prepare();
        EXPECT_EQ(runShow(WindowMode::windowed, script.start), 0) << script.name;
        std::vector<std::string> loopCalls;
        for (const std::string& call : fake.calls)
            if (call != "sleep 1000")
                loopCalls.push_back(call);
        const int loopFrames = framesDrawn;

        prepare();
        ASSERT_TRUE(openShow(WindowMode::windowed, script.start)) << script.name;
        startShow();
        int steps = 0;
        while (showStep()) {
            ++steps;
            EXPECT_EQ(framesDrawn, steps) << script.name;
            ASSERT_LT(steps, 10000) << script.name;
        }
        EXPECT_FALSE(showStep()) << script.name << ": an ended show stays ended";
        EXPECT_EQ(closeShow(), 0) << script.name;
        EXPECT_EQ(fake.calls, loopCalls) << script.name;
        EXPECT_EQ(framesDrawn, loopFrames) << script.name;
        EXPECT_EQ(steps, loopFrames) << script.name;
    }
}

}  // namespace
