#include "shell/show_start.h"

#include "shell/show_clock.h"
#include "shell/show_hooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Undrawn frames a second: the live show's usual refresh.
constexpr uint64_t skipRate = 60;

uint64_t skipCounter = 0;

uint64_t readSkipCounter()
{
    return skipCounter;
}

}  // namespace

bool parseShowStart(int argc, const char* const* argv, double& startSeconds, std::string& error)
{
    double read = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "--from") {
            error = "unknown argument \"" + arg + "\" (usage: --from SECONDS)";
            return false;
        }
        if (i + 1 >= argc) {
            error = "--from: expected seconds after it";
            return false;
        }
        if (!readShowSeconds(argv[++i], latestShowStart, read)) {
            error = std::string("--from: expected seconds from 0 to 3600, got \"") + argv[i] + "\"";
            return false;
        }
    }
    startSeconds = read;
    return true;
}

void skipShowTo(double seconds)
{
    if (!showHooks.skipFrame)
        return;
    uint64_t (*const counter)() = readShowCounter;
    const uint64_t frameFrequency = frameClock.frequency;
    const uint64_t showFrequency = showClock.frequency;
    readShowCounter = readSkipCounter;
    frameClock.frequency = skipRate;
    showClock.frequency = skipRate;
    // Show time 0 is skipped frame 0, also when the preparation has already run (and
    // started the clocks on the real counter).
    skipCounter = 0;
    startShowClocks();
    // Frame 0 always runs: it is the preparation.
    const uint64_t frames =
        std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(seconds * static_cast<double>(skipRate) - 1e-6)));
    for (uint64_t n = 0; n < frames; ++n) {
        skipCounter = n;
        showHooks.skipFrame();
    }
    readShowCounter = counter;
    frameClock.frequency = frameFrequency;
    showClock.frequency = showFrequency;
    startShowClocksAt(seconds);
}
