// OffscreenShow on Mesa through SDL's offscreen driver, with a stand-in show: the frame
// bracket, the clocks and the read-back orientation, at sizes that catch row padding.
#include "record/offscreen_show.h"
#include "shell/gl_context.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "shell/timing_log.h"
#include "shell/window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

// Defined at global scope, outside the anonymous namespace, so that other translation units can
// refer to them by name.
TimingLog timingLog;
ShowClock frameClock;
ShowClock showClock;

namespace {

int preparations = 0;
std::vector<float> times, steps;

// Counts preparations so that the test can require exactly one per show across its three renders;
// starting the clocks here lets frame 0 read zero time.
void prepare()
{
    ++preparations;
    startShowClocks();
}

void quad(int x0, int y0, int x1, int y1)
{
    glBegin(GL_QUADS);
    glVertex2i(x0, y0);
    glVertex2i(x0, y1);
    glVertex2i(x1, y1);
    glVertex2i(x1, y0);
    glEnd();
}

// The live frame's bracket and clock order; marks the top-left corner red and the
// bottom-right corner green, in the pixel projection the pages use.
void frame()
{
    beginFrame();
    setProjection(false);
    updateShowClocks();
    times.push_back(showSeconds);
    steps.push_back(frameSeconds);
    setProjection(true);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glColor3ub(255, 0, 0);
    // Covers pixels x 0 to 2 and y 0 to 1, from the top-left, so the test finds (2,1) red and both
    // (3,0) and (0,2) blue.
    quad(0, 0, 3, 2);
    glColor3ub(0, 255, 0);
    // Only the last two columns of the bottom row, so (width-1, height-2) stays blue.
    quad(viewportWidth - 2, viewportHeight - 1, viewportWidth, viewportHeight);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    presentFrame();
}

TEST(OffscreenShow, DrawsFramesInOrderAndReadsThemTopRowFirst)
{
    showHooks.prepareShow = prepare;
    showHooks.renderFrame = frame;
    const struct {
        int width, height, fps;
    } cases[] = {{1024, 768, 60}, {161, 97, 30}, {7, 1200, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Reset per case so that each new OffscreenShow must run the preparation again.
        showPrepared = false;
        preparations = 0;
        times.clear();
        steps.clear();
        OffscreenShow show;
        std::string error;
        ASSERT_TRUE(show.open(c.width, c.height, c.fps, error)) << error;
        EXPECT_EQ(viewportWidth, c.width);
        EXPECT_EQ(viewportHeight, c.height);
        for (uint64_t n = 0; n < 3; ++n)
            show.render(n);
        Picture picture;
        show.read(picture);
        EXPECT_EQ(preparations, 1);
        // Frame n reads n/fps seconds; its step is 0 on frame 0 and 1/fps after that. The
        // comparison is exact, so the third time is computed in double before the cast.
        EXPECT_EQ(times, (std::vector<float>{0.0f, 1.0f / c.fps, static_cast<float>(2.0 / c.fps)}));
        EXPECT_EQ(steps, (std::vector<float>{0.0f, 1.0f / c.fps, 1.0f / c.fps}));

        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        ASSERT_EQ(picture.rgb.size(), static_cast<size_t>(c.width * c.height * 3));
        auto pixel = [&](int x, int y) {
            // read() gives rows top first with three bytes per pixel.
            const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * c.width + x) * 3];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        const std::vector<int> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
        EXPECT_EQ(pixel(0, 0), red);
        EXPECT_EQ(pixel(2, 1), red);
        EXPECT_EQ(pixel(3, 0), blue);
        EXPECT_EQ(pixel(0, 2), blue);
        EXPECT_EQ(pixel(c.width - 1, c.height - 1), green);
        EXPECT_EQ(pixel(c.width - 2, c.height - 1), green);
        EXPECT_EQ(pixel(c.width - 1, c.height - 2), blue);
        EXPECT_EQ(pixel(c.width / 2, c.height / 2), blue);

        // The video's read-back is the same picture, bottom row first, B G R A.
        std::vector<uint8_t> video;
        show.readBgraBottomUp(video);
        ASSERT_EQ(video.size(), static_cast<size_t>(c.width * c.height * 4));
        size_t differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Picture row y is row height-1-y of the bottom-up read-back, and its bytes run B
                // G R A, so v[2] is red.
                const uint8_t* v = &video[(static_cast<size_t>(c.height - 1 - y) * c.width + x) * 4];
                const std::vector<int> rgb = pixel(x, y);
                differing += rgb != std::vector<int>{v[2], v[1], v[0]};
            }
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
