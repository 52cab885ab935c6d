// Whole frames rendered on Mesa through SDL's offscreen driver at 1024 x 768, with the
// show time chosen through the injected counter, read back with glReadPixels. Fixture
// textures: notes are red, notes 0-3 fully transparent (black mask), note 4 opaque;
// photos green, except photo 6 (card 5), which is yellow.
#include "shell/gl_context.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "shell/window.h"
#include "show/frame.h"
#include "show/show_objects.h"
#include "tests/show/show_fixture.h"
#include "tests/support/offscreen_gl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int width = 1024;
constexpr int height = 768;

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    // The frame just drawn (the back buffer: the seam's swap has no window to show it in).
    static Picture grab()
    {
        Picture p;
        p.bytes.resize(size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.bytes.data());
        return p;
    }
    // x from the left, y from the top, as the page lays its lines out.
    Rgb at(int x, int y) const
    {
        const unsigned char* px = &bytes[(size_t(height - 1 - y) * width + x) * 4];
        return {px[0], px[1], px[2]};
    }
    template <class Pred>
    int count(int y0, int y1, Pred pred) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x)
                n += pred(at(x, y));
        return n;
    }
    template <class Pred>
    int count(Pred pred) const
    {
        return count(0, height, pred);
    }

private:
    std::vector<unsigned char> bytes;
};

bool near(const Rgb& c, const Rgb& want, int tolerance = 1)
{
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

const Rgb ground = {5, 5, 31};  // 0.02, 0.02, 0.12 in bytes

// Page text: grey to white (its brightest pixels read about 215 here), unlike any
// sprite (red), card (green, yellow) or the ground.
bool isText(const Rgb& c) { return c.r >= 150 && c.r == c.g && std::abs(c.b - c.r) <= 8; }
bool isRed(const Rgb& c) { return c.r > 120 && c.g < 60 && c.b < 80; }
bool isYellow(const Rgb& c) { return c.r > 150 && c.g > 150 && c.b < 60; }
// Ground darkened by the page's halo: no sprite, card or text colour in it.
bool isHaloed(const Rgb& c) { return c.r <= 5 && c.g <= 5 && c.b <= 28; }

class RenderedFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gl = new OffscreenGL(width, height);
        assets = new ScratchAssets(ScratchAssets::allExcept({}));
        // The shell's initial state, which its context creation would have set.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glEnable(GL_CULL_FACE);
        glBlendFunc(GL_ONE, GL_ONE);
        glDisable(GL_DEPTH_TEST);
        resizeViewport(width, height);
        useTestCounter();
        showHooks.prepareShow = prepareShow;
        showPrepared = false;
    }
    // The context stays to the end of the process, as the program's does: closing it
    // unloads Mesa's driver, whose own allocations the leak checker then cannot name.
    static void TearDownTestSuite() { delete assets; }
    void SetUp() override { ASSERT_TRUE(gl->ok()); }

    static Picture frameAt(double seconds)
    {
        setShowTime(seconds);
        renderFrame();
        return Picture::grab();
    }

    static OffscreenGL* gl;
    static ScratchAssets* assets;
};

OffscreenGL* RenderedFrames::gl = nullptr;
ScratchAssets* RenderedFrames::assets = nullptr;

// In declaration order: the colour left current carries from frame to frame.
TEST_F(RenderedFrames, FirstFramesAndTheColourLeftCurrent)
{
    // First frame: cleared to black, opaque sprites tinted black (fog shades the far ones
    // towards the ground colour), no page or card at t = 0.
    const Picture first = frameAt(0.0);
    EXPECT_EQ(first.count([](Rgb c) { return c.r > ground.r || c.g > ground.g || c.b > ground.b; }), 0);
    EXPECT_GT(first.count([](Rgb c) { return c.r + c.g + c.b == 0; }), width * height / 2);

    // No page and no card after the last window; the sprites move once, then hold still
    // (the second frame at the same time has a step of 0). Still no page drawn: the sprites
    // stay black, on the dark blue ground.
    frameAt(200000.0);
    const Picture empty = frameAt(200000.0);
    const int groundPixels = empty.count([](Rgb c) { return near(c, ground); });
    EXPECT_GT(groundPixels, width * height / 3);
    EXPECT_LT(groundPixels, width * height) << "swarm 4 is drawn";
    EXPECT_EQ(empty.count(isRed), 0);
    EXPECT_EQ(empty.count(isText), 0);

    // Page 0 is drawn after this frame's sprites; from the next frame on they are white-lit.
    const Picture withPage = frameAt(10.0);
    EXPECT_EQ(withPage.count(isRed), 0);
    const Picture lit = frameAt(10.0);
    EXPECT_GT(lit.count(isRed), 100);
}

TEST_F(RenderedFrames, PageZeroTextIsWhiteOnItsHaloAtItsRows)
{
    const Picture page = frameAt(10.0);
    // Line 0 has its top at y = 80 in a 24-pixel cell, line 1 at 110; above them only halo.
    // The left margin (x < 80) is where every line starts.
    const auto leftMargin = [&](const Picture& p, int y0, int y1, bool (*pred)(const Rgb&)) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 80; ++x)
                n += pred(p.at(x, y));
        return n;
    };
    EXPECT_GT(leftMargin(page, 80, 104, isText), 5);
    EXPECT_GT(leftMargin(page, 110, 134, isText), 5);
    EXPECT_EQ(page.count(0, 75, isText), 0);
    EXPECT_GT(leftMargin(page, 75, 140, isHaloed), 100);
    // Between windows no page is drawn.
    const Picture between = frameAt(25.2);
    EXPECT_EQ(between.count(isText), 0);
    EXPECT_EQ(leftMargin(between, 75, 140, isHaloed), 0);
}

TEST_F(RenderedFrames, CardAtItsCentreMomentFacesTheViewerFiveUnitsAhead)
{
    frameAt(10.0);  // a page makes the colour white
    // Window 41 (card 5) passes the origin about 1.5246 s after it opens at 123 s. A
    // 2.66 x 2 quad 5 units ahead under a 40-degree view, 768 pixels high, spans
    // 512 +- 281 by 384 +- 211 pixels.
    const Picture p = frameAt(123.0 + 1.5246);
    const struct {
        int x, y;
        bool yellow;
    } probes[] = {
        {512, 384, true},  {240, 180, true},  {784, 180, true},  {240, 588, true},  {784, 588, true},
        {805, 384, false}, {512, 165, false}, {512, 605, false}, {215, 384, false},
    };
    for (const auto& pr : probes) {
        const Rgb c = p.at(pr.x, pr.y);
        EXPECT_EQ(isYellow(c), pr.yellow) << pr.x << ", " << pr.y << ": " << c.r << " " << c.g << " " << c.b;
    }
}

}  // namespace
