#include "platform/audio_file_stream.h"

#include "platform/mpeg_audio.h"
#include "platform/regular_file.h"

#include <SDL2/SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

namespace {

#ifdef _WIN32
int64_t seekDescriptor(int fd, int64_t offset, int whence)
{
    return ::_lseeki64(fd, offset, whence);
}
#else
int64_t seekDescriptor(int fd, int64_t offset, int whence)
{
    return ::lseek(fd, static_cast<off_t>(offset), whence);
}
#endif

// libsndfile reads through the descriptor the regular-file checks were made on.
sf_count_t fileLength(void* user)
{
    struct stat info;
    return ::fstat(*static_cast<int*>(user), &info) == 0 ? static_cast<sf_count_t>(info.st_size) : 0;
}
sf_count_t fileSeek(sf_count_t offset, int whence, void* user)
{
    return seekDescriptor(*static_cast<int*>(user), offset, whence);
}
sf_count_t fileRead(void* out, sf_count_t count, void* user)
{
    const int fd = *static_cast<int*>(user);
    sf_count_t done = 0;
    while (done < count) {
        const unsigned want = static_cast<unsigned>(std::min<sf_count_t>(count - done, 1 << 20));
        const auto got = ::read(fd, static_cast<char*>(out) + done, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}
sf_count_t fileWrite(const void*, sf_count_t, void*)
{
    return 0;
}
sf_count_t fileTell(void* user)
{
    return seekDescriptor(*static_cast<int*>(user), 0, SEEK_CUR);
}

// mpg123, which libsndfile asks about content no other format claims, writes its notes
// on stderr while it looks for MPEG frames in a text file; the show's one line is
// the reason it gives. Only the open is quietened: it runs on the calling thread.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved = ::dup(2);
#ifdef _WIN32
        const int sink = ::_open("NUL", 0x0001 /* _O_WRONLY */);
#else
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
#endif
        if (saved >= 0 && sink >= 0)
            ::dup2(sink, 2);
        if (sink >= 0)
            ::close(sink);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved >= 0) {
            ::dup2(saved, 2);
            ::close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

std::string formatNameOf(SNDFILE* file, int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const int sub = format & SF_FORMAT_SUBMASK;
    switch (major) {
    case SF_FORMAT_MPEG:
        return sub == SF_FORMAT_MPEG_LAYER_III ? "MP3" : "MPEG audio";
    case SF_FORMAT_OGG:
        return sub == SF_FORMAT_VORBIS ? "Ogg Vorbis" : sub == SF_FORMAT_OPUS ? "Opus" : "Ogg";
    case SF_FORMAT_FLAC:
        return "FLAC";
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
        return "WAV";
    default: {
        SF_FORMAT_INFO info{};
        info.format = major;
        if (sf_command(file, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name)
            return info.name;
        return "audio";
    }
    }
}

constexpr int minRate = 1000;
constexpr int maxRate = 384000;
constexpr int maxChannels = 8;  // 7.1, the most SDL's converter mixes down

// The file, checked and opened by libsndfile, or by mpg123 once libsndfile has named it
// MPEG audio: the decoding half of the stream.
struct SoundFile {
    RegularFile file;
    int fd = -1;
    SF_VIRTUAL_IO io{fileLength, fileSeek, fileRead, fileWrite, fileTell};
    SNDFILE* sound = nullptr;
    std::unique_ptr<MpegAudio> mpeg;
    SF_INFO info{};
    std::string format;

    ~SoundFile()
    {
        if (sound)
            sf_close(sound);
    }

    bool open(const char* path, std::string& reason)
    {
        if (!file.open(path, maxAudioFileBytes, "more than any song needs", reason))
            return false;
        fd = file.descriptor();
        {
            QuietStderr quiet;
            sound = sf_open_virtual(&io, SFM_READ, &info, &fd);
        }
        if (!sound) {
            const int error = sf_error(nullptr);
            const std::string detail = sf_strerror(nullptr);
            if (error == SF_ERR_MALFORMED_FILE)
                reason = std::string(path) + ": a damaged audio file (" + detail + ")";
            else if (error == SF_ERR_UNSUPPORTED_ENCODING)
                reason = std::string(path) + ": an audio encoding this build cannot decode (" + detail + ")";
            else
                reason = std::string(path) + ": not an audio file";
            return false;
        }
        if (info.channels < 1 || info.samplerate < 1) {
            reason = std::string(path) + ": an audio file with no sound in it";
            return false;
        }
        // Beyond these SDL's converter miscounts its buffers; no real song is out there.
        if (info.samplerate < minRate || info.samplerate > maxRate) {
            reason = std::string(path) + ": an audio file at " + std::to_string(info.samplerate) + " Hz, outside " +
                     std::to_string(minRate) + " to " + std::to_string(maxRate) + " Hz";
            return false;
        }
        if (info.channels > maxChannels) {
            reason = std::string(path) + ": an audio file with " + std::to_string(info.channels) +
                     " channels, more than " + std::to_string(maxChannels);
            return false;
        }
        format = formatNameOf(sound, info.format);
        if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
            return openMpeg(path, reason);
        return true;
    }

    // libsndfile's MPEG length is mpg123's guess unless a Xing/Info frame gives it, and
    // its reads stop there: mpg123 itself decodes the song, with every frame counted.
    bool openMpeg(const char* path, std::string& reason)
    {
        sf_close(sound);
        sound = nullptr;
        mpeg = std::make_unique<MpegAudio>();
        std::string detail;
        if (!mpeg->open(fd, detail)) {
            reason = std::string(path) + ": a damaged audio file (" + detail + ")";
            return false;
        }
        if (mpeg->rate() != info.samplerate || mpeg->channels() != info.channels) {
            reason = std::string(path) + ": a damaged audio file (its first frames disagree on the format)";
            return false;
        }
        info.frames = mpeg->frames();
        return true;
    }

    // Up to `frames` frames; 0 at the end or where the data stops decoding.
    sf_count_t read(float* out, sf_count_t frames)
    {
        return mpeg ? mpeg->read(out, frames) : sf_readf_float(sound, out, frames);
    }
    bool seek(sf_count_t frame) { return mpeg ? mpeg->seek(frame) : sf_seek(sound, frame, SEEK_SET) >= 0; }

    // The frame count at open, when it is a believable one.
    bool lengthKnown() const { return info.frames > 0 && info.frames < (sf_count_t(1) << 48); }
};

constexpr size_t chunkFrames = 1024;  // decoded at a time, at the file's own rate

}  // namespace

struct AudioFileStream::State {
    SoundFile source;
    SDL_AudioStream* converter = nullptr;
    std::vector<float> chunk;
    bool drained = false;  // the decoder has given its last frame
    // Since the last start: frames decoded, and frames given at the output rate.
    uint64_t decoded = 0;
    uint64_t given = 0;
    int outRate = 44100;
    bool ramps = false;
    int rampFrames = 0;
    int rampDone = 0;

    ~State()
    {
        if (converter)
            SDL_FreeAudioStream(converter);
    }

    void restart()
    {
        SDL_AudioStreamClear(converter);
        drained = false;
        decoded = 0;
        given = 0;
        rampDone = ramps ? 0 : rampFrames;
    }
};

AudioFileStream::AudioFileStream() = default;
AudioFileStream::~AudioFileStream() = default;

bool AudioFileStream::open(const char* path, int outRate, bool ramps, std::string& reason)
{
    state.reset();
    auto next = std::make_unique<State>();
    if (!next->source.open(path, reason))
        return false;
    const SF_INFO& info = next->source.info;
    next->converter =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate,
                           AUDIO_S16SYS, 2, outRate);
    if (!next->converter) {
        reason = std::string(path) + ": " + next->source.format + " with " + std::to_string(info.channels) +
                 " channels at " + std::to_string(info.samplerate) + " Hz cannot be played (" + SDL_GetError() + ")";
        return false;
    }
    next->chunk.resize(chunkFrames * static_cast<size_t>(info.channels));
    next->outRate = outRate;
    next->ramps = ramps;
    next->rampFrames = outRate / 100;
    next->restart();
    state = std::move(next);
    return true;
}

size_t AudioFileStream::read(int16_t* out, size_t frames)
{
    if (!state || frames == 0)
        return 0;
    State& s = *state;
    const int channels = s.source.info.channels;
    const int wanted = static_cast<int>(frames * 2 * sizeof(int16_t));
    const int frameBytes = channels * static_cast<int>(sizeof(float));
    while (!s.drained && SDL_AudioStreamAvailable(s.converter) < wanted) {
        const sf_count_t got = s.source.read(s.chunk.data(), chunkFrames);
        if (got > 0 && SDL_AudioStreamPut(s.converter, s.chunk.data(), static_cast<int>(got) * frameBytes) == 0) {
            s.decoded += static_cast<uint64_t>(got);
            continue;
        }
        // The end of the song, or as far as it decodes. SDL's resampler holds back the
        // last few milliseconds even when flushed: 0.1 s of silence pushes them out,
        // and the output stops at the song's length at the output rate.
        std::fill(s.chunk.begin(), s.chunk.end(), 0.0f);
        for (int padded = 0; padded < s.source.info.samplerate / 10; padded += static_cast<int>(chunkFrames))
            SDL_AudioStreamPut(s.converter, s.chunk.data(), static_cast<int>(chunkFrames) * frameBytes);
        SDL_AudioStreamFlush(s.converter);
        s.drained = true;
    }
    size_t room = frames;
    if (s.drained) {
        const uint64_t length = (s.decoded * static_cast<uint64_t>(s.outRate) +
                                 static_cast<uint64_t>(s.source.info.samplerate) / 2) /
                                static_cast<uint64_t>(s.source.info.samplerate);
        room = static_cast<size_t>(std::min<uint64_t>(frames, length > s.given ? length - s.given : 0));
    }
    const int bytes = room ? SDL_AudioStreamGet(s.converter, out, static_cast<int>(room * 2 * sizeof(int16_t))) : 0;
    const size_t given = bytes > 0 ? static_cast<size_t>(bytes) / (2 * sizeof(int16_t)) : 0;
    s.given += given;
    for (size_t i = 0; i < given && s.rampDone < s.rampFrames; ++i, ++s.rampDone) {
        const float gain = static_cast<float>(s.rampDone) / static_cast<float>(s.rampFrames);
        out[2 * i] = static_cast<int16_t>(std::lround(out[2 * i] * gain));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(out[2 * i + 1] * gain));
    }
    return given;
}

void AudioFileStream::setPosition(double seconds)
{
    if (!state)
        return;
    State& s = *state;
    s.restart();
    const sf_count_t frame =
        static_cast<sf_count_t>(std::llround(std::max(0.0, seconds) * static_cast<double>(s.source.info.samplerate)));
    if (s.source.lengthKnown() && frame >= s.source.info.frames) {
        s.drained = true;
        return;
    }
    if (s.source.seek(frame))
        return;
    // A file that cannot seek: decoded from the start and the first part dropped.
    if (!s.source.seek(0)) {
        s.drained = true;
        return;
    }
    for (sf_count_t skipped = 0; skipped < frame;) {
        const sf_count_t got = s.source.read(s.chunk.data(), std::min<sf_count_t>(chunkFrames, frame - skipped));
        if (got <= 0) {
            s.drained = true;
            return;
        }
        skipped += got;
    }
}

double AudioFileStream::headerSeconds() const
{
    if (!state || !state->source.lengthKnown())
        return -1.0;
    return static_cast<double>(state->source.info.frames) / state->source.info.samplerate;
}

const std::string& AudioFileStream::formatName() const
{
    static const std::string none;
    return state ? state->source.format : none;
}

AudioFileInfo readAudioFileInfo(const char* path)
{
    AudioFileInfo result;
    SoundFile source;
    if (!source.open(path, result.reason))
        return result;
    std::vector<float> chunk(chunkFrames * static_cast<size_t>(source.info.channels));
    sf_count_t frames = 0;
    for (;;) {
        const sf_count_t got = source.read(chunk.data(), chunkFrames);
        if (got <= 0)
            break;
        frames += got;
    }
    result.loaded = true;
    result.format = source.format;
    result.seconds = static_cast<double>(frames) / source.info.samplerate;
    return result;
}

}  // namespace sound
