/*
 * Swaps the shell's counter source for a stored frame number and sets the clock frequencies to
 * fps, so each setSimulatedFrame advances show time by exact frames.
 */
#include "record/simulated_clock.h"

#include "shell/show_clock.h"

#include <cmath>

namespace {

uint64_t currentFrame = 0;

uint64_t readFrame()
{
    return currentFrame;
}

}  // namespace

void useSimulatedClock(int fps)
{
    readShowCounter = readFrame;
    frameClock.frequency = static_cast<uint64_t>(fps);
    showClock.frequency = static_cast<uint64_t>(fps);
    // The reset means frame 0 is read even before setSimulatedFrame is first called.
    currentFrame = 0;
}

void setSimulatedFrame(uint64_t frame)
{
    currentFrame = frame;
}

uint64_t framesForSamples(uint64_t samples, int rate, int fps)
{
    const uint64_t scaled = samples * static_cast<uint64_t>(fps);
    // Rounds up: 100000 samples at 44100 Hz and 60 fps gives 6000000 / 44100 = 136.05, so 137
    // frames.
    return (scaled + static_cast<uint64_t>(rate) - 1) / static_cast<uint64_t>(rate);
}

uint64_t frameAtSeconds(double seconds, int fps)
{
    // A millionth of a frame absorbs the decimal-to-binary error of times such as 0.7 s.
    return static_cast<uint64_t>(std::floor(seconds * fps + 1e-6));
}
