/*
 * Builds the progress text from counts and elapsed time, then redraws it in place on stderr with a
 * carriage return and erase-to-end-of-line. Draws are throttled, except the first and the last.
 */
#include "record/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

std::string clockTime(double seconds)
{
    // Rounds up, so 0.2 s left shows as 0:01, and a negative time shows as 0:00; for example, 3725
    // s gives 1:02:05 and 95 s gives 1:35.
    const long whole = static_cast<long>(std::ceil(std::max(0.0, seconds)));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

std::string progressLine(uint64_t done, uint64_t total, double secondsSpent, int fps, int barWidth)
{
    // The clamp keeps the bar and total - done within range; a zero total counts as complete.
    done = std::min(done, total);
    const double fraction = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    // For example, 1200 of 2400 frames with width 30 gives 15 '#' and 15 '-'.
    const int filled = static_cast<int>(fraction * barWidth);
    std::string line = "[" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(barWidth - filled), '-') + "]";
    char counts[64];
    std::snprintf(counts, sizeof counts, " %llu/%llu frames", static_cast<unsigned long long>(done),
                  static_cast<unsigned long long>(total));
    line += counts;
    // Speed and time left need some work done to mean anything.
    if (done == 0 || secondsSpent <= 0.0) {
        line += "  starting";
        return line;
    }
    const double framesPerSecond = static_cast<double>(done) / secondsSpent;
    char speed[48];
    // Frames drawn per wall second over the video's fps: 111 frames a second at fps 60 prints
    // 1.85x.
    std::snprintf(speed, sizeof speed, "  %.2fx real time", framesPerSecond / fps);
    line += speed;
    line += "  " + clockTime(static_cast<double>(total - done) / framesPerSecond) + " left";
    return line;
}

ProgressBar::ProgressBar(uint64_t total, int fps)
    : total(total), fps(fps), shown(::isatty(STDERR_FILENO) == 1), begun(Clock::now()), lastDrawn(begun)
{
}

ProgressBar::~ProgressBar()
{
    if (drawn)
        std::fputc('\n', stderr);
}

void ProgressBar::update(uint64_t done)
{
    if (!shown)
        return;
    const Clock::time_point now = Clock::now();
    // Ten redraws a second are enough for the eye and cost the terminal nothing.
    if (drawn && done < total && now - lastDrawn < std::chrono::milliseconds(100))
        return;
    lastDrawn = now;
    drawn = true;
    const double spent = std::chrono::duration<double>(now - begun).count();
    std::fprintf(stderr, "\r%s\x1b[K", progressLine(done, total, spent, fps).c_str());
    std::fflush(stderr);
}
