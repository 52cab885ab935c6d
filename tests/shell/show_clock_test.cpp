/*
 * Tests ShowClock's tick-to-seconds conversion and the shared frame and show clocks, reading time
 * through a scripted counter that returns fake.counterValue and counts its reads. Each case sets
 * the frequency and counter, starts the clock, moves the counter, then reads seconds.
 */
#include "shell/show_clock.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>

namespace {

uint64_t counterReads = 0;
uint64_t scriptedCounter()
{
    ++counterReads;
    return fake.counterValue;
}

struct ClockCase {
    const char* what;
    uint64_t frequency;
    uint64_t start, now;
    float seconds;
};

TEST(ShowClock, SecondsFromSixtyFourBitTicks)
{
    // readShowCounter is the hook every clock reads time through; pointing it here makes the
    // clocks see counterValue.
    readShowCounter = scriptedCounter;
    // Across 2^32: 0x1FFFFFF00 minus 0xFFFFFF00 is 2^32 = 4294967296 ticks, at 1 GHz 4.294967296
    // s.
    const ClockCase cases[] = {
        {"plain", 1000000, 0, 2500000, 2.5f},
        // A nanosecond counter passes 2^32 after 4.3 s; the clock must not fall back.
        {"across 2^32", 1000000000, 0xFFFFFF00u, 0x1FFFFFF00ull, 4.294967296f},
        {"ten minutes at 1 GHz", 1000000000, 123, 600000000123ull, 600.0f},
        {"frequency below 256", 100, 0, 150, 1.5f},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowClock clock;
        clock.frequency = c.frequency;
        fake.counterValue = c.start;
        clock.start();
        fake.counterValue = c.now;
        EXPECT_FLOAT_EQ(clock.elapsedSeconds(), c.seconds);
    }
}

TEST(ShowClock, FrequencyZeroGivesZeroWithoutReadingTheCounter)
{
    readShowCounter = scriptedCounter;
    ShowClock clock;
    clock.frequency = 0;
    counterReads = 0;
    EXPECT_EQ(clock.elapsedSeconds(), 0.0f);
    EXPECT_EQ(counterReads, 0u);
}

TEST(ShowClock, FrameClockRestartsRightAfterItIsRead)
{
    readShowCounter = scriptedCounter;
    // At 1000 ticks a second each tick is 1 ms: 5250 is 0.25 s after the start at 5000, and 5300
    // is 0.3 s after it but only 0.05 s after the previous update.
    frameClock.frequency = showClock.frequency = 1000;
    fake.counterValue = 5000;
    startShowClocks();
    fake.counterValue = 5250;
    updateShowClocks();
    EXPECT_FLOAT_EQ(showSeconds, 0.25f);
    EXPECT_FLOAT_EQ(frameSeconds, 0.25f);
    fake.counterValue = 5300;
    updateShowClocks();
    EXPECT_FLOAT_EQ(showSeconds, 0.3f);
    EXPECT_FLOAT_EQ(frameSeconds, 0.05f);

    // Without a counter both times stay 0, and the frame clock still restarts.
    frameClock.frequency = showClock.frequency = 0;
    fake.counterValue = 9000;
    updateShowClocks();
    EXPECT_EQ(showSeconds, 0.0f);
    EXPECT_EQ(frameSeconds, 0.0f);
    // startCount becoming 9000 shows the restart still reads the counter even though both elapsed
    // times are 0.
    EXPECT_EQ(frameClock.startCount, 9000u);
}

}  // namespace
