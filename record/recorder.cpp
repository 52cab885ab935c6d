#include "record/recorder.h"

#include "platform/music_choice.h"
#include "platform/music_render.h"
#include "record/mp4_check.h"
#include "record/offscreen_show.h"
#include "record/pending_file.h"
#include "record/png_writer.h"
#include "record/progress_bar.h"
#include "record/simulated_clock.h"
#include "record/video_encoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string temporaryDirectory()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

// The module rendered into `file` as raw 16-bit stereo; returns the frames written, at
// most `limit`. 0 with a reason when it cannot be read or written.
uint64_t renderMusic(sound::MusicRender& music, const std::string& song, const std::string& file, uint64_t limit,
                     std::string& error)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = file + ": cannot write the music";
        return 0;
    }
    std::vector<int16_t> chunk(2 * 4096);
    uint64_t total = 0;
    bool ok = true;
    while (total < limit && !stopRequested) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(4096, limit - total));
        const size_t got = music.render(chunk.data(), want);
        if (got == 0)
            break;
        if (std::fwrite(chunk.data(), 2 * sizeof(int16_t), got, out) != got) {
            ok = false;
            break;
        }
        total += got;
    }
    if (std::fclose(out) != 0 || !ok) {
        error = file + ": cannot write the music (disk full?)";
        return 0;
    }
    if (total == 0)
        error = song + (sound::isAudioFileName(song) ? ": the song" : ": the module") + " plays no sound";
    return total;
}

// Frames 0 ... frames - 1 drawn, read back and piped to ffmpeg; stats.frames counts those
// ffmpeg took. Frame n's drawing ends in a flush, so Mesa's rasterizer threads draw it
// while this thread pipes frame n - 1 to ffmpeg; only then is frame n waited for.
void encodeFrames(OffscreenShow& show, VideoEncoder& encoder, uint64_t frames, int fps, RecordStats& stats)
{
    std::vector<uint8_t> pictures[2];
    ProgressBar progress(frames, fps);
    for (uint64_t n = 0; n <= frames && !stopRequested; ++n) {
        Clock::time_point phase = Clock::now();
        if (n < frames) {
            show.render(n);
            stats.renderSeconds += secondsSince(phase);
        }
        if (n > 0) {
            phase = Clock::now();
            const bool written = encoder.writeFrame(pictures[(n - 1) % 2]);
            stats.encodeSeconds += secondsSince(phase);
            if (!written)
                return;  // ffmpeg has gone; finish() says why
            stats.frames = n;
            progress.update(n);
        }
        if (n < frames) {
            phase = Clock::now();
            show.readBgraBottomUp(pictures[n % 2]);
            stats.readSeconds += secondsSince(phase);
        }
    }
}

}  // namespace

bool recordVideo(const RecordOptions& options, RecordStats& stats, std::string& error)
{
    const Clock::time_point begun = Clock::now();
    stats = RecordStats{};
    // The cheap checks first: nothing is drawn for a recording that cannot be written.
    if (!ffmpegRuns(error))
        return false;
    const sound::MusicChoice song = sound::chooseMusicFile();
    if (!song.note.empty())
        std::fprintf(stderr, "intro-record: %s\n", song.note.c_str());
    sound::MusicRender music;
    if (!music.load(song.path.c_str())) {
        error = "no music: " + music.error();
        return false;
    }
    PendingFile output;
    if (!output.create(options.output, error))
        return false;
    PendingFile audio;
    if (!audio.create(temporaryDirectory() + "/intro-record-audio.raw", error))
        return false;

    uint64_t limit = music.recordedFrames();
    if (options.durationLimit >= 0.0)
        limit = std::min(limit, static_cast<uint64_t>(std::llround(options.durationLimit * sound::renderRate)));
    Clock::time_point phase = Clock::now();
    const uint64_t samples = renderMusic(music, song.path, audio.path(), limit, error);
    stats.musicSeconds = secondsSince(phase);
    if (stopRequested) {
        error = "interrupted";
        return false;
    }
    if (samples == 0)
        return false;
    const uint64_t frames = framesForSamples(samples, sound::renderRate, options.fps);

    OffscreenShow show;
    if (!show.open(options.width, options.height, options.fps, error))
        return false;
    VideoEncoder encoder;
    EncoderSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fps = options.fps;
    settings.audio = audio.path();
    settings.audioRate = sound::renderRate;
    settings.output = output.path();
    if (!encoder.start(settings, error))
        return false;

    encodeFrames(show, encoder, frames, options.fps, stats);
    if (stopRequested) {
        error = "interrupted";
        return false;
    }
    phase = Clock::now();
    const bool encoded = encoder.finish(error);
    stats.encodeSeconds += secondsSince(phase);
    stats.encoderCpuSeconds = encoder.childCpuSeconds();
    if (!encoded)
        return false;
    if (stats.frames != frames) {
        error = "ffmpeg stopped reading frames";
        return false;
    }
    // ffmpeg's exit status alone is not trusted with the final name.
    if (!checkEncodedVideo(output.path(), !settings.audio.empty(), options.output, error))
        return false;
    if (!output.commit(error))
        return false;
    stats.totalSeconds = secondsSince(begun);
    return true;
}

bool recordStill(const RecordOptions& options, std::string& error)
{
    // Made first, so that an unwritable place fails before the frames are drawn; the
    // PNG itself goes through its own pending file and replaces this empty one.
    PendingFile placeholder;
    if (!placeholder.create(options.output, error))
        return false;
    OffscreenShow show;
    if (!show.open(options.width, options.height, options.fps, error))
        return false;
    const uint64_t last = frameAtSeconds(options.stillSeconds, options.fps);
    // Every earlier frame runs undrawn, so the swarms have moved as far as in the
    // recording; the still is the same picture, at the cost of one drawn frame.
    for (uint64_t n = 0; n < last; ++n) {
        if (stopRequested) {
            error = "interrupted";
            return false;
        }
        show.skip(n);
    }
    show.render(last);
    Picture picture;
    show.read(picture);
    return writePng(options.output, picture, error);
}

int runRecorder(int argc, const char* const* argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "%s\n", recordUsage);
        return 2;
    }
    RecordOptions options;
    std::string error;
    if (!parseRecordOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "intro-record: %s\n%s\n", error.c_str(), recordUsage);
        return 2;
    }
    // A vanished ffmpeg must show as a failed write, not end the recorder silently.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    bool ok;
    if (options.mode == RecordOptions::Mode::still) {
        ok = recordStill(options, error);
    } else {
        RecordStats stats;
        ok = recordVideo(options, stats, error);
    }
    if (!ok) {
        std::fprintf(stderr, "intro-record: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
