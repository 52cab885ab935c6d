// MPEG audio (MP3) decoded by libmpg123 directly, for the audio-file stream once
// libsndfile has named the content MPEG. libsndfile stops every read at the length
// mpg123 guesses from the first frame's bitrate, and a VBR file without a Xing/Info
// frame (`lame -V 0 -t`) is longer than that guess: a 60 s song ended after 40 s. Here the
// frames are counted once at open (a scan of the frame headers, nothing decoded), so the
// length is exact and every frame of the data is played.
// Includes no library header; open() fails with the decoder's reason, nothing else does.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace sound {

class MpegAudio {
public:
    MpegAudio();
    ~MpegAudio();
    MpegAudio(const MpegAudio&) = delete;
    MpegAudio& operator=(const MpegAudio&) = delete;

    // Reads through `fd` (a regular file, read from its start; it must outlive this).
    bool open(int fd, std::string& reason);
    int rate() const { return sampleRate; }
    int channels() const { return channelCount; }
    int64_t frames() const { return frameCount; }  // at the file's rate, exact
    // Up to `frames` frames of interleaved float samples; fewer at the end or where the
    // data stops decoding, 0 after that.
    int64_t read(float* out, int64_t frames);
    // The next read starts at `frame`; false when the decoder cannot go there.
    bool seek(int64_t frame);

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
    int sampleRate = 0;
    int channelCount = 0;
    int64_t frameCount = 0;
};

}  // namespace sound
