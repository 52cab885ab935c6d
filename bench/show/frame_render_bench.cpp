// A whole show frame on Mesa at 1024 x 768 against a bare baseline that draws the same
// primitives with the same state and nothing else; and the time to the first frame,
// stage by stage, with the whole preparation as a ratio of the sum of its stages and
// its cold time (the process's first, as the show has it) beside the load average.
// Textures: the test fixtures, or the directory named by SHOW_BENCH_ASSETS (which must
// hold textures/; its log.txt is truncated).
#include "imaging/image.h"
#include "imaging/jpeg_loader.h"
#include "imaging/text_painter.h"
#include "shell/gl_context.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "shell/window.h"
#include "show/card_timeline.h"
#include "show/frame.h"
#include "show/show_objects.h"
#include "tests/show/show_fixture.h"
#include "bench/show/ratio_reporter.h"
#include "tests/support/offscreen_gl.h"

#include <benchmark/benchmark.h>

#include <GL/glu.h>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr double benchTime = 10.0;  // page 0 and windows 2 and 3 open

std::unique_ptr<OffscreenGL> gl;
std::unique_ptr<ScratchAssets> assets;
double coldPreparationMs = 0.0;
double coldPreparationCpuMs = 0.0;  // every thread of the process, Mesa's included

double millisecondsSince(std::chrono::steady_clock::time_point start);

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void timedPrepareShow()
{
    const double cpuStart = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    prepareShow();
    glFinish();
    coldPreparationMs = millisecondsSince(start);
    coldPreparationCpuMs = processCpuMs() - cpuStart;
}

void setUp()
{
    gl = std::make_unique<OffscreenGL>(1024, 768);
    if (const char* dir = std::getenv("SHOW_BENCH_ASSETS"))
        std::filesystem::current_path(dir);
    else
        assets = std::make_unique<ScratchAssets>(ScratchAssets::allExcept({}));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    resizeViewport(1024, 768);
    useTestCounter();
    showHooks.prepareShow = timedPrepareShow;
    renderFrame();
    // Two frames at the bench time: the colour turns white, and from then on the step is
    // 0, so every timed frame draws the same picture.
    setShowTime(benchTime);
    renderFrame();
    renderFrame();
    glFinish();
}

void quad(float hw, float hh)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-hw, -hh, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(hw, -hh, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(hw, hh, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-hw, hh, 0.0f);
    glEnd();
}

void placed(const Vector3& at, const Vector3& turn)
{
    glTranslatef(at.x, at.y, at.z);
    glRotatef(turn.x, 1.0f, 0.0f, 0.0f);
    glRotatef(turn.y, 0.0f, 1.0f, 0.0f);
    glRotatef(turn.z, 0.0f, 0.0f, 1.0f);
}

// The same primitives, textures and state as the show's frame at the bench time, straight
// GL: 510 sprites, the two open cards where the show last put them, the page quad.
void drawBareFrame(const OpenCardWindows& open)
{
    const GLfloat fog[4] = {0.02f, 0.02f, 0.12f, 1.0f};
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, 1024.0 / 768.0, 0.1, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -5.0f);
        glFogfv(GL_FOG_COLOR, fog);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 8.0f);
        glFogf(GL_FOG_END, 20.0f);
        glEnable(GL_FOG);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        for (int32_t i = 0; i < noteCount; ++i) {
            noteTextures[i].bind();
            for (size_t j = 0; j < noteSwarms[i].size(); ++j) {
                const Sprite& s = noteSwarms[i][j];
                glPushMatrix();
                placed(s.position, s.rotation);
                quad(s.halfSize, s.halfSize);
                glPopMatrix();
            }
            noteTextures[i].unbind();
        }
        for (int32_t w = 0; w < open.count; ++w) {
            PhotoCard& card = photoCards[open.windows[w].card];
            card.bind();
            glPushMatrix();
            placed(card.position, card.rotation);
            quad(1.33f, 1.0f);
            glPopMatrix();
            card.unbind();
        }
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1024, 768, 0, -1, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        greetingPages[0].bind();
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glTexCoord2i(0, 1);
        glVertex2i(0, 0);
        glTexCoord2i(1, 1);
        glVertex2i(1024, 0);
        glTexCoord2i(1, 0);
        glVertex2i(1024, 1024);
        glTexCoord2i(0, 0);
        glVertex2i(0, 1024);
        glEnd();
        glDisable(GL_BLEND);
        glFlush();
        glFinish();
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The show's frame and the bare baseline alternate within each iteration, so that the
// load of a shared machine falls on both alike; the ratio is of their summed times.
void BM_ShowFrameVsBareBaseline(benchmark::State& state)
{
    const OpenCardWindows open = openCardWindows(float(benchTime));
    double show = 0.0, bare = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        renderFrame();
        glFinish();
        show += millisecondsSince(start);
        start = std::chrono::steady_clock::now();
        drawBareFrame(open);
        bare += millisecondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["show_ms"] = show / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = show / bare;  // target: at most 1.1
}
BENCHMARK(BM_ShowFrameVsBareBaseline)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

void BM_EmptyFrame(benchmark::State& state)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Time to the first frame, by stage, each on fresh working images as prepareShow has them.
void BM_PrepareNotes(benchmark::State& state)
{
    for (auto _ : state) {
        PictureFiles files;
        Image work, mask;
        prepareNoteTextures(files, work, mask);
        glFinish();
    }
}
BENCHMARK(BM_PrepareNotes)->Unit(benchmark::kMillisecond);

void BM_PreparePages(benchmark::State& state)
{
    TextPainter painter;
    for (auto _ : state) {
        Image work;
        buildGreetingPages(work, painter);
        glFinish();
    }
}
BENCHMARK(BM_PreparePages)->Unit(benchmark::kMillisecond);

void BM_PreparePhotos(benchmark::State& state)
{
    for (auto _ : state) {
        PictureFiles files;
        Image work;
        preparePhotoCards(files, work);
        glFinish();
    }
}
BENCHMARK(BM_PreparePhotos)->Unit(benchmark::kMillisecond);

void BM_PrepareSwarms(benchmark::State& state)
{
    for (auto _ : state)
        prepareNoteSwarms();
}
BENCHMARK(BM_PrepareSwarms)->Unit(benchmark::kMillisecond);

void BM_PrepareShow(benchmark::State& state)
{
    for (auto _ : state) {
        prepareShow();
        glFinish();
    }
}
BENCHMARK(BM_PrepareShow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setUp();
    if (!gl->ok())
        return 1;
    double load[3] = {0.0, 0.0, 0.0};
    if (std::FILE* loadavg = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(loadavg, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0.0;
        std::fclose(loadavg);
    }
    std::printf("cold preparation (the process's first): %.1f ms (target <= 100), %.1f ms CPU, load average %.2f "
                "%.2f %.2f\n",
                coldPreparationMs, coldPreparationCpuMs, load[0], load[1], load[2]);
    return runWithRatios(argc, argv,
                         {{"BM_PrepareShow", "BM_PrepareNotes+BM_PreparePages+BM_PreparePhotos+BM_PrepareSwarms", 1.1}});
}
