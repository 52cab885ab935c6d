// The frame's own work with GL calls going nowhere (null GL seam, logging off): the
// constant-time card timeline and the five swarms, against the 54000-window loop alone
// that the timeline replaces.
#include "shell/gl_context.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "show/card_timeline.h"
#include "show/frame.h"
#include "show/show_objects.h"
#include "tests/show/null_gl.h"
#include "tests/show/show_fixture.h"

#include "bench/show/ratio_reporter.h"

namespace {

void prepareOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static ScratchAssets assets(ScratchAssets::allExcept({}));
    useTestCounter();
    nullgl::logging = false;
    showHooks.prepareShow = prepareShow;
    renderFrame();
}

// A whole renderFrame: clocks, state, 510 sprites, the open cards, the page.
void BM_FrameLogic(benchmark::State& state)
{
    prepareOnce();
    double t = 10.0;
    for (auto _ : state) {
        t += 0.016;  // sprites move and respawn as in the show
        setShowTime(t);
        renderFrame();
    }
}
BENCHMARK(BM_FrameLogic);

// The five swarms alone (8160 GL entry calls into the seam per frame), for the record.
void BM_Swarms(benchmark::State& state)
{
    prepareOnce();
    for (auto _ : state)
        for (SpriteSwarm& swarm : noteSwarms)
            swarm.drawAndAdvance(0.0032f);
}
BENCHMARK(BM_Swarms);

// The timeline alone, for the record.
void BM_CardTimeline(benchmark::State& state)
{
    float t = 10.0f;
    for (auto _ : state) {
        t += 0.016f;
        benchmark::DoNotOptimize(openCardWindows(t));
    }
}
BENCHMARK(BM_CardTimeline);

// Every window tested, in order, each frame.
void BM_FullWindowLoop(benchmark::State& state)
{
    float t = 10.0f;
    for (auto _ : state) {
        t += 0.016f;
        benchmark::DoNotOptimize(openCardWindowsByFullLoop(t));
    }
}
BENCHMARK(BM_FullWindowLoop);

}  // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv, {{"BM_FrameLogic", "BM_FullWindowLoop", 0.1}});
}
