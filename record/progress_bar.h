// The recording's progress line on a terminal: frames done, speed as a multiple of real
// time, and time left. Called by the recorder after each frame; prints nothing when
// stderr is not a terminal, and never fails.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

// One line without its line end, e.g.
// "[##########----------]  1200/2400 frames  1.85x real time  0:32 left".
// secondsSpent: wall time so far; fps: frames per second of the video.
std::string progressLine(uint64_t done, uint64_t total, double secondsSpent, int fps, int barWidth = 30);

class ProgressBar {
public:
    ProgressBar(uint64_t total, int fps);
    ~ProgressBar();  // ends the line, if one was drawn
    void update(uint64_t done);

private:
    using Clock = std::chrono::steady_clock;
    uint64_t total;
    int fps;
    bool shown;
    bool drawn = false;
    Clock::time_point begun;
    Clock::time_point lastDrawn;
};
