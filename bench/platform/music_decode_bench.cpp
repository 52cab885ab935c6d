// What the music costs to decode, per second of music, in one run: the tracker module
// through libopenmpt and the same length of song in each audio-file format through
// libsndfile and SDL's resampler, both as the recorder pulls them (44100 Hz stereo,
// 16-bit). "per_music_s" is the CPU time for one second of music (lower is cheaper);
// its inverse is how many times faster than real time the decoding runs.
// Module: MUSIC_BENCH_MODULE, else the source tree's assets/velorine.it (made by
// make-assets --keep assets). Songs: a 440 Hz tone as long as the module, encoded at
// start-up with sox, lame, oggenc, opusenc and flac into a temporary folder.
#include "platform/music_render.h"
#include "tests/support/encoded_songs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string modulePath()
{
    const char* path = std::getenv("MUSIC_BENCH_MODULE");
    return path ? path : MUSIC_BENCH_DEFAULT_MODULE;
}

std::string songDir;

// Renders the whole song once per iteration; the counter is per second of music.
void renderWhole(benchmark::State& state, const std::string& path)
{
    std::vector<int16_t> out(2 * 4096);
    uint64_t frames = 0;
    for (auto _ : state) {
        sound::MusicRender music;
        if (!music.load(path.c_str())) {
            state.SkipWithError(music.error().c_str());
            return;
        }
        frames = 0;
        while (const size_t got = music.render(out.data(), 4096))
            frames += got;
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = static_cast<double>(frames) / sound::renderRate;
    state.counters["music_s"] = seconds;
    state.counters["per_music_s"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Module(benchmark::State& state)
{
    renderWhole(state, modulePath());
}
BENCHMARK(BM_Module)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_AudioFile(benchmark::State& state, const char* extension)
{
    renderWhole(state, songDir + "/tone." + extension);
}
BENCHMARK_CAPTURE(BM_AudioFile, wav, "wav")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_AudioFile, mp3, "mp3")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_AudioFile, ogg, "ogg")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_AudioFile, opus, "opus")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_AudioFile, flac, "flac")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    sound::MusicRender module;
    if (!module.load(modulePath().c_str())) {
        std::fprintf(stderr, "music_decode_bench: %s\n", module.error().c_str());
        return 1;
    }
    char pattern[] = "/tmp/music-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    songDir = pattern;
    std::string failed;
    if (!writeEncodedSongs(songDir, module.durationSeconds(), failed)) {
        std::fprintf(stderr, "music_decode_bench: failed: %s\n", failed.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf '" + songDir + "'").c_str());
    return 0;
}
