// What the shell adds to every frame: one loop turn without the frame itself (message
// poll on SDL's offscreen driver, the clock update, the sound query), and each part
// alone. The turn's share of a 60 fps frame budget is printed beside it.
#include "platform/platform.h"
#include "platform/sound.h"
#include "shell/show_clock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

// One frame at 60 fps: 1e9 / 60 ≈ 16,666,667 ns.
constexpr double frameBudgetNs = 1e9 / 60.0;

void BM_MessagePoll(benchmark::State& state)
{
    // The message is reused, so each poll times only peekMessage.
    platform::Message message;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::peekMessage(message));
}

void BM_ClockUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        updateShowClocks();
        benchmark::DoNotOptimize(showSeconds);
    }
}

void BM_SoundQuery(benchmark::State& state, sound::MusicHandle music)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sound::channelIsActive(music));
}

void BM_LoopTurn(benchmark::State& state, sound::MusicHandle music)
{
    platform::Message message;
    // The wall time is taken around the whole loop, including the framework's own per-iteration
    // cost, and then divided by the iteration count.
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::peekMessage(message));
        updateShowClocks();
        benchmark::DoNotOptimize(sound::channelIsActive(music));
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    // For example, 1,667 ns per turn gives 1667 / 16,666,667 ≈ 0.0001 of a frame.
    state.counters["share_of_60fps_frame"] = ns / static_cast<double>(state.iterations()) / frameBudgetNs;
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before the window is created, so SDL runs without a display or an audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!platform::registerWindowClass("bench") || !platform::createWindow("bench", 320, 240, false))
        return 1;
    // Stays 0 when sound fails to initialise or SHELL_BENCH_MODULE is unset; the sound query is
    // then timed with handle 0.
    sound::MusicHandle music = 0;
    if (sound::init(1, 44100, 0, nullptr, nullptr)) {
        if (const char* module = std::getenv("SHELL_BENCH_MODULE"))
            music = sound::musicLoad(false, module, 0, 0, sound::musicRamps, 0);
        sound::start();
        sound::channelPlay(music, true);
    }
    // The clocks are started before any benchmark calls updateShowClocks.
    startShowClocks();

    // Registered at run time because the music handle is only known after loading.
    benchmark::RegisterBenchmark("BM_MessagePoll", BM_MessagePoll);
    benchmark::RegisterBenchmark("BM_ClockUpdate", BM_ClockUpdate);
    benchmark::RegisterBenchmark("BM_SoundQuery", BM_SoundQuery, music);
    benchmark::RegisterBenchmark("BM_LoopTurn", BM_LoopTurn, music);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
