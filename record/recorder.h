// intro-record's body: the show off screen at a fixed frame rate, the music rendered
// off line, both into an MP4 through ffmpeg; or one frame into a PNG. Called by
// main/record.cpp once the show hooks are set, and by the benchmark. Every failure is
// one line on stderr and a non-zero exit, and leaves no output file behind.
#pragma once
#include "record/record_options.h"

#include <cstdint>
#include <string>

// Where a recording's time went, for the benchmark. Seconds of wall time unless named.
struct RecordStats {
    uint64_t frames = 0;
    double musicSeconds = 0.0;       // rendering the music to the temporary file
    double renderSeconds = 0.0;      // renderFrame: the frame's commands, up to its flush
    double readSeconds = 0.0;        // waiting for the frame to be drawn, glReadPixels, row flip
    double encodeSeconds = 0.0;      // blocked on ffmpeg's pipe, and its final wait
    double totalSeconds = 0.0;
    double encoderCpuSeconds = 0.0;  // ffmpeg's own user + system time, on any core
};

bool recordVideo(const RecordOptions& options, RecordStats& stats, std::string& error);
bool recordStill(const RecordOptions& options, std::string& error);

// The whole program: arguments, signals, one line on failure. Returns the exit code.
int runRecorder(int argc, const char* const* argv);
