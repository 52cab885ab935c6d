// Debian's ffmpeg command-line tool as a child process: raw frames go down a pipe,
// the music comes from a raw 16-bit stereo file, and an H.264 (yuv420p) + AAC MP4 comes
// out. Called by the recorder. Failures return false with one line: a missing ffmpeg
// names the package, an ffmpeg that fails gives its own last line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

// True when an ffmpeg on PATH can be started; otherwise false with one line (a missing
// one names the package).
bool ffmpegRuns(std::string& error);

struct EncoderSettings {
    int width = 0;       // pixels, even
    int height = 0;
    int fps = 0;         // frames per second
    std::string audio;   // raw s16le stereo at audioRate; empty: no sound track
    int audioRate = 44100;
    std::string output;  // written as MP4 whatever its name ends with
};

class VideoEncoder {
public:
    VideoEncoder() = default;
    ~VideoEncoder();  // an unfinished encoder is stopped and waited for
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    bool start(const EncoderSettings& settings, std::string& error);
    // One frame as FrameGrabber::readBgraBottomUp gives it (width * height * 4 bytes).
    // false once ffmpeg has stopped reading (it failed; finish() tells why).
    bool writeFrame(const std::vector<uint8_t>& bgraBottomUp);
    // Ends the input and waits until ffmpeg has written the file.
    bool finish(std::string& error);

    double childCpuSeconds() const { return cpuSeconds; }  // ffmpeg's user + system time

private:
    void stopChild();
    std::string lastMessage();

    pid_t child = -1;
    int input = -1;            // write end of ffmpeg's stdin
    FILE* messages = nullptr;  // ffmpeg's stderr, an anonymous temporary file
    double cpuSeconds = 0.0;
};
