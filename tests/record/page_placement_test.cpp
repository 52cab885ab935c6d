// The recorder's frame at 10 s against page 0's own texture: wherever the page is fully
// opaque, the frame must show the page's pixel at the place the live renderer puts it
// (the 1024 x 1024 quad from the top-left corner, its texture holding the page bottom-up).
#include "main/show_wiring.h"
#include "record/offscreen_show.h"
#include "show/show_objects.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <vector>

extern const bool fullscreen = false;

namespace {

TEST(PagePlacement, FrameAtTenSecondsShowsPageZeroWhereTheLiveRendererPutsIt)
{
    // The preparation writes log.txt into the working directory.
    char dir[] = "/tmp/record-page-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    ASSERT_EQ(::chdir(dir), 0);
    wireShow();

    const int fps = 10;  // frame 100 is at exactly 10 s
    OffscreenShow show;
    std::string error;
    ASSERT_TRUE(show.open(1024, 768, fps, error)) << error;
    for (uint64_t n = 0; n <= 100; ++n)
        show.render(n);
    Picture frame;
    show.read(frame);

    std::vector<uint8_t> page(1024 * 1024 * 4);
    greetingPages[0].bind();
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.data());
    greetingPages[0].unbind();

    int opaque = 0, white = 0, mismatched = 0;
    for (int y = 0; y < 768; ++y) {
        const uint8_t* texels = &page[static_cast<size_t>(1023 - y) * 1024 * 4];
        for (int x = 0; x < 1024; ++x) {
            const uint8_t* texel = texels + x * 4;
            if (texel[3] != 255)
                continue;
            ++opaque;
            const uint8_t* pixel = &frame.rgb[(static_cast<size_t>(y) * 1024 + x) * 3];
            if (texel[0] == 255 && texel[1] == 255 && texel[2] == 255)
                ++white;
            for (int c = 0; c < 3; ++c)
                if (std::abs(pixel[c] - texel[c]) > 1) {
                    ++mismatched;
                    break;
                }
        }
    }
    // Page 0 has 15 text lines; their opaque white cores run to thousands of pixels.
    EXPECT_GT(white, 2000);
    EXPECT_GT(opaque, 2000);
    EXPECT_EQ(mismatched, 0) << "of " << opaque << " opaque page pixels";
    show.close();
    ::unlink((std::string(dir) + "/log.txt").c_str());
    ::rmdir(dir);
}

}  // namespace
