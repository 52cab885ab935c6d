/*
 * Parses the recorder's arguments into a scratch RecordOptions, checks the values and their
 * combinations, and copies the result out only at the very end.
 */
#include "record/record_options.h"

#include "shell/show_seconds.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char* const recordUsage =
    "usage: intro-record [--fps N] [--size WxH] [--duration SECONDS] OUT.mp4 | "
    "intro-record [--fps N] [--size WxH] --frame SECONDS OUT.png";

namespace {

// Limits: a frame buffer stays below 64 MB and ffmpeg's H.264 levels accept the size.
constexpr int maxSide = 4096;
constexpr int maxFps = 240;
// About 45 hours: the last photo-card window of the timeline closes then.
constexpr double maxSeconds = 162006.0;

bool readInt(const char* text, int low, int high, int& value)
{
    // Rejects a sign, a leading space or tab, and an empty string, all of which strtol would
    // otherwise skip or accept.
    if (!*text || *text == '+' || *text == '-' || std::strchr(" \t", *text))
        return false;
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    // errno catches out-of-range values, *end catches trailing text such as "60fps", and the
    // bounds keep the cast to int exact.
    if (errno || *end || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool readSeconds(const char* text, double& value)
{
    return readShowSeconds(text, maxSeconds, value);
}

bool readSize(const char* text, int& width, int& height)
{
    // Splits at the first 'x', so "1920x1080" gives "1920" and "1080"; "1x2x3" fails because the
    // height text "2x3" has trailing characters.
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    std::string w(text, x);
    return readInt(w.c_str(), 1, maxSide, width) && readInt(x + 1, 1, maxSide, height);
}

}  // namespace

bool parseRecordOptions(int argc, const char* const* argv, RecordOptions& options, std::string& error)
{
    RecordOptions read;
    bool stillAsked = false, durationAsked = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const bool takesValue = arg == "--fps" || arg == "--size" || arg == "--duration" || arg == "--frame";
        // Checked before ++i, so a value-taking option given last never reads past argv.
        if (takesValue && i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        if (arg == "--fps") {
            if (!readInt(argv[++i], 1, maxFps, read.fps)) {
                error = std::string("--fps: not a whole number from 1 to 240: ") + argv[i];
                return false;
            }
        } else if (arg == "--size") {
            if (!readSize(argv[++i], read.width, read.height)) {
                error = std::string("--size: not WxH with sides from 1 to 4096: ") + argv[i];
                return false;
            }
        } else if (arg == "--duration") {
            // A duration of zero is refused even though it parses.
            if (!readSeconds(argv[++i], read.durationLimit) || read.durationLimit == 0.0) {
                error = std::string("--duration: not a number of seconds: ") + argv[i];
                return false;
            }
            durationAsked = true;
        } else if (arg == "--frame") {
            if (!readSeconds(argv[++i], read.stillSeconds)) {
                error = std::string("--frame: not a number of seconds: ") + argv[i];
                return false;
            }
            stillAsked = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (read.output.empty() && !arg.empty()) {
            read.output = arg;
        } else {
            error = arg.empty() ? "empty output name" : "more than one output: " + arg;
            return false;
        }
    }
    if (read.output.empty()) {
        error = "no output file given";
        return false;
    }
    if (stillAsked && durationAsked) {
        error = "--duration and --frame do not go together";
        return false;
    }
    // Mode is decided after the loop, so --frame may come before or after the output name.
    read.mode = stillAsked ? RecordOptions::Mode::still : RecordOptions::Mode::video;
    // H.264 in 4:2:0 keeps colour at half resolution in both directions.
    if (read.mode == RecordOptions::Mode::video && (read.width % 2 || read.height % 2)) {
        error = "--size: a video needs an even width and height";
        return false;
    }
    options = read;
    return true;
}
