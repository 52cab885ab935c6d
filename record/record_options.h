// The recorder's command line, read into one value. Called by runRecorder; on bad input
// it returns false with a one-line reason and leaves the options it was given untouched.
#pragma once
#include <string>

struct RecordOptions {
    enum class Mode { video, still };
    Mode mode = Mode::video;
    std::string output;            // OUT.mp4, or OUT.png for a still
    int fps = 60;                  // frames per second of show time
    int width = 1024;              // pixels
    int height = 768;
    double durationLimit = -1.0;   // seconds; < 0: until the music ends
    double stillSeconds = 0.0;     // show time of the still
};

// argv[0] is the program. Forms:
//   [--fps N] [--size WxH] [--duration SECONDS] OUT.mp4
//   [--fps N] [--size WxH] --frame SECONDS OUT.png
bool parseRecordOptions(int argc, const char* const* argv, RecordOptions& options, std::string& error);

extern const char* const recordUsage;
