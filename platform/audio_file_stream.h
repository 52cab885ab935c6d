// A song from an audio file (MP3, Ogg Vorbis, Opus, FLAC, WAV and the rest libsndfile
// reads), decoded a little at a time and converted by SDL's audio stream to the show's
// output: interleaved 16-bit stereo at one rate. The format is read from the content,
// never from the name. Memory stays bounded however long the song: only a chunk of it is
// decoded ahead. A decoding error part way through ends the song there.
// Includes no library header; failures give one line naming the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sound {

// The largest audio file read: 1 GiB, room for an hour of CD-quality WAV. Decoding
// streams, so the bound is for time, not memory: a path to an endless source is refused.
constexpr uint64_t maxAudioFileBytes = uint64_t(1) << 30;

class AudioFileStream {
public:
    AudioFileStream();
    ~AudioFileStream();
    AudioFileStream(const AudioFileStream&) = delete;
    AudioFileStream& operator=(const AudioFileStream&) = delete;

    // outRate: frames per second of the output. ramps: every start (and every new
    // position) fades in over 10 ms instead of starting with a click.
    bool open(const char* path, int outRate, bool ramps, std::string& reason);
    // Up to `frames` frames into out; fewer only at the end of the song, 0 after it.
    size_t read(int16_t* out, size_t frames);
    // The next read starts `seconds` into the song (past its end: the song is over).
    void setPosition(double seconds);
    // The length known at open, in seconds: the header's, or an MP3's frames counted
    // (mpeg_audio.h); negative when there is none.
    double headerSeconds() const;
    // "MP3", "Ogg Vorbis", "Opus", "FLAC", "WAV", or libsndfile's name for another.
    const std::string& formatName() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// What intro-check says about an audio file: its format and its playing time, measured
// by decoding it whole (a damaged file plays only as far as it decodes).
struct AudioFileInfo {
    bool loaded = false;
    std::string format;
    double seconds = 0.0;
    std::string reason;
};
AudioFileInfo readAudioFileInfo(const char* path);

}  // namespace sound
