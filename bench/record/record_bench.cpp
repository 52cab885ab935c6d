// Recording speed: seconds of video made per second of wall time (real time is the
// floor: 1.0x), and where a frame's time goes (render, read-back, encode), at 30 and
// 60 frames per second, 1024 x 768. Each case records in a child process of its own,
// since the show is prepared once per process. Assets: RECORD_BENCH_ASSETS, else the
// source tree's assets/ (made by make-assets --keep assets); its log.txt is truncated.
// Usage: record_bench [--benchmark_filter=...]; RECORD_BENCH_SECONDS sets the length.
#include "main/show_wiring.h"
#include "record/recorder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string assetsDir()
{
    const char* dir = std::getenv("RECORD_BENCH_ASSETS");
    return dir ? dir : RECORD_BENCH_DEFAULT_ASSETS;
}

double benchSeconds()
{
    const char* seconds = std::getenv("RECORD_BENCH_SECONDS");
    return seconds ? std::atof(seconds) : 20.0;
}

// Runs one recording in a child; false with a reason when it failed.
bool recordInChild(int fps, RecordStats& stats, std::string& error)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        error = "pipe";
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        RecordStats childStats;
        std::string childError;
        RecordOptions options;
        options.fps = fps;
        options.durationLimit = benchSeconds();
        options.output = "/tmp/record-bench-" + std::to_string(::getpid()) + ".mp4";
        bool ok = ::chdir(assetsDir().c_str()) == 0;
        if (ok) {
            wireShow();
            ok = recordVideo(options, childStats, childError);
        } else {
            childError = "no assets directory " + assetsDir();
        }
        ::unlink(options.output.c_str());
        if (ok)
            (void)!::write(ends[1], &childStats, sizeof childStats);
        else
            (void)!::write(ends[1], childError.data(), childError.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(ends[1]);
    std::string received;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() != sizeof(RecordStats)) {
        error = received.empty() ? "the recording failed" : received;
        return false;
    }
    std::memcpy(&stats, received.data(), sizeof stats);
    return true;
}

void BM_Record(benchmark::State& state)
{
    const int fps = static_cast<int>(state.range(0));
    RecordStats stats;
    for (auto _ : state) {
        std::string error;
        if (!recordInChild(fps, stats, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(stats.totalSeconds);
    }
    const double frames = static_cast<double>(stats.frames);
    const double videoSeconds = frames / fps;
    state.counters["x_real_time"] = videoSeconds / stats.totalSeconds;
    state.counters["render_ms"] = 1000.0 * stats.renderSeconds / frames;
    state.counters["read_ms"] = 1000.0 * stats.readSeconds / frames;
    state.counters["encode_wait_ms"] = 1000.0 * stats.encodeSeconds / frames;
    state.counters["ffmpeg_cpu_ms"] = 1000.0 * stats.encoderCpuSeconds / frames;
    state.counters["music_s"] = stats.musicSeconds;
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_Record)->Arg(30)->Arg(60)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
