// Off-line rendering of the show's music, for the recorder: the live sound layer's
// settings (44100 Hz stereo, volume ramping on; a module played once with libopenmpt's
// default ramping strength and dither off, an audio file as the sound layer decodes it),
// but pulled as fast as the caller wants instead of by a device.
// load() returns false with a one-line reason in error(); render() then gives nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sound {

constexpr int renderRate = 44100;  // frames (stereo sample pairs) per second

class MusicRender {
public:
    MusicRender();
    ~MusicRender();
    MusicRender(const MusicRender&) = delete;
    MusicRender& operator=(const MusicRender&) = delete;

    bool load(const char* path);
    // Up to `frames` interleaved 16-bit stereo frames into out; fewer only at the end of
    // the song, 0 after it (or when nothing is loaded).
    size_t render(int16_t* out, size_t frames);
    // The song's length as libopenmpt estimates it (an audio file: as known at open,
    // AudioFileStream::headerSeconds), in seconds; 0 when nothing is loaded.
    double durationSeconds() const;
    // The frames a recording keeps: a module to where libopenmpt measures its length (its
    // render runs about 0.1 s further, the voices ramped down to silence), an audio file
    // to where its header says (UINT64_MAX when it says nothing: to where it stops).
    uint64_t recordedFrames() const;
    const std::string& error() const { return reason; }

private:
    struct Module;
    std::unique_ptr<Module> module;
    std::string reason;
};

}  // namespace sound
