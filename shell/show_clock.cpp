#include "shell/show_clock.h"

#include "platform/platform.h"

#include <cmath>

uint64_t (*readShowCounter)() = platform::counter;

float showSeconds = 0.0f;
float frameSeconds = 0.0f;

ShowClock::ShowClock() : frequency(platform::counterFrequency()) {}

void ShowClock::start()
{
    startCount = readShowCounter();
}

float ShowClock::elapsedSeconds() const
{
    if (frequency == 0)
        return 0.0f;
    // 64-bit ticks: a nanosecond counter passes 2^32 every 4.3 s.
    uint64_t ticks = readShowCounter() - startCount;
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(frequency));
}

void updateShowClocks()
{
    showSeconds = showClock.elapsedSeconds();
    frameSeconds = frameClock.elapsedSeconds();
    frameClock.start();
}

void startShowClocks()
{
    frameClock.start();
    showClock.start();
}

void startShowClocksAt(double seconds)
{
    startShowClocks();
    // Unsigned ticks wrap, and so does the difference elapsedSeconds takes: a start
    // before the counter's zero still reads right.
    showClock.startCount -= static_cast<uint64_t>(std::llround(seconds * static_cast<double>(showClock.frequency)));
}
