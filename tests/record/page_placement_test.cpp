// The recorder's frame at 10 s against page 0's own texture: wherever the page is fully
// opaque, the frame must show the page's pixel at the place the live renderer puts it
// (the 1024 x 1024 quad from the top-left corner, its texture holding the page bottom-up);
// at twice the height, the same text at twice the coordinates. The show's objects
// are prepared once per process, so ctest runs each test in a process of its own.
#include "main/show_wiring.h"
#include "record/offscreen_show.h"
#include "show/show_objects.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

struct PageAndFrame {
    std::vector<uint8_t> page;  // 1024 x 1024 RGBA, bottom row first
    Picture frame;
};

// Frame 100 at 10 fps (exactly 10 s, inside page 0's window) at width x height, with
// page 0's texture as uploaded.
void frameAtTenSeconds(int width, int height, PageAndFrame& out)
{
    // The preparation writes log.txt into the working directory.
    char dir[] = "/tmp/record-page-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    ASSERT_EQ(::chdir(dir), 0);
    wireShow();

    OffscreenShow show;
    std::string error;
    ASSERT_TRUE(show.open(width, height, 10, error)) << error;
    for (uint64_t n = 0; n <= 100; ++n)
        show.render(n);
    show.read(out.frame);

    out.page.assign(1024 * 1024 * 4, 0);
    greetingPages[0].bind();
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.page.data());
    greetingPages[0].unbind();
    show.close();
    ::unlink((std::string(dir) + "/log.txt").c_str());
    ::rmdir(dir);
}

const uint8_t* texel(const PageAndFrame& f, int x, int yFromTop)
{
    return &f.page[(static_cast<size_t>(1023 - yFromTop) * 1024 + static_cast<size_t>(x)) * 4];
}

bool opaqueWhite(const uint8_t* t)
{
    return t[0] == 255 && t[1] == 255 && t[2] == 255 && t[3] == 255;
}

TEST(PagePlacement, FrameAtTenSecondsShowsPageZeroWhereTheLiveRendererPutsIt)
{
    PageAndFrame f;
    ASSERT_NO_FATAL_FAILURE(frameAtTenSeconds(1024, 768, f));
    int opaque = 0, white = 0, mismatched = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const uint8_t* t = texel(f, x, y);
            if (t[3] != 255)
                continue;
            ++opaque;
            const uint8_t* pixel = &f.frame.rgb[(static_cast<size_t>(y) * 1024 + x) * 3];
            if (opaqueWhite(t))
                ++white;
            for (int c = 0; c < 3; ++c)
                if (std::abs(pixel[c] - t[c]) > 1) {
                    ++mismatched;
                    break;
                }
        }
    }
    // Page 0 has 15 text lines; their opaque white cores run to thousands of pixels.
    EXPECT_GT(white, 2000);
    EXPECT_GT(opaque, 2000);
    EXPECT_EQ(mismatched, 0) << "of " << opaque << " opaque page pixels";
}

// 2048 x 1536: the page quad is 2048 pixels square, so frame pixel (px, py) samples the
// page at texel coordinates ((px + 0.5) / 2, (py + 0.5) / 2), between four texels with
// weights of 1/4 and 3/4. Where all four are opaque the blend hides what lies beneath,
// and the pixel must be their bilinear mix.
TEST(PagePlacement, AtTwiceTheHeightThePageTextLandsAtTwiceTheCoordinates)
{
    PageAndFrame f;
    ASSERT_NO_FATAL_FAILURE(frameAtTenSeconds(2048, 1536, f));
    ASSERT_EQ(f.frame.width, 2048);
    int covered = 0, mismatched = 0;
    for (int py = 1; py < 1535; ++py) {
        const int y0 = (py - 1) / 2;  // the upper texel row of the four
        const float wy = py % 2 ? 0.25f : 0.75f;  // weight of the lower row
        for (int px = 1; px < 2047; ++px) {
            const int x0 = (px - 1) / 2;
            const float wx = px % 2 ? 0.25f : 0.75f;
            const uint8_t* t[4] = {texel(f, x0, y0), texel(f, x0 + 1, y0), texel(f, x0, y0 + 1),
                                   texel(f, x0 + 1, y0 + 1)};
            if (t[0][3] != 255 || t[1][3] != 255 || t[2][3] != 255 || t[3][3] != 255)
                continue;
            ++covered;
            const uint8_t* p = &f.frame.rgb[(static_cast<size_t>(py) * 2048 + static_cast<size_t>(px)) * 3];
            for (int c = 0; c < 3; ++c) {
                const float want = (1 - wy) * ((1 - wx) * t[0][c] + wx * t[1][c]) + wy * ((1 - wx) * t[2][c] + wx * t[3][c]);
                if (std::abs(p[c] - want) > 2.5f) {
                    ++mismatched;
                    break;
                }
            }
        }
    }
    // Page 0's opaque text covers about 52 000 of them.
    EXPECT_GT(covered, 20000);
    EXPECT_EQ(mismatched, 0) << "of " << covered << " pixels under opaque text";
}

}  // namespace
