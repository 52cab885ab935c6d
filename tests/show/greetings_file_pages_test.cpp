// The pages built from a greetings.txt in the working directory, on Mesa: a usable file
// gives its own pages; one that cannot be used gives one line per problem on stderr and
// the built-in pages. The image left by buildGreetingPages holds page 4, bottom-up.
#include "imaging/image.h"
#include "imaging/text_painter.h"
#include "show/greeting_pages.h"
#include "tests/show/show_fixture.h"
#include "tests/support/offscreen_gl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// Glyph pixels (opaque white) in page rows [top, top + 24) of a bottom-up 1024 x 1024 page.
int textPixels(const Image& page, int top)
{
    int n = 0;
    for (int y = top; y < top + 24; ++y)
        for (int x = 0; x < page.width; ++x)
            n += (page.pixels[size_t(page.height - 1 - y) * page.width + x] & 0xFF) > 128;
    return n;
}

// Line n of a page has its top at 80 + 30 n.
constexpr int lineTop(int n) { return 80 + 30 * n; }

class GreetingsFilePages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl = new OffscreenGL(); }
    void SetUp() override { ASSERT_TRUE(gl->ok()); }

    // Page 4 as built with greetings.txt holding `file` (none when null).
    static void build(const char* file, Image& image, std::string& errors)
    {
        if (file)
            std::ofstream("greetings.txt", std::ios::binary) << file;
        TextPainter painter;
        testing::internal::CaptureStderr();
        buildGreetingPages(image, painter);
        errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(image.width, 1024);
    }

    static OffscreenGL* gl;
    ScratchAssets assets{std::vector<ScratchAssets::Link>{}};
};

OffscreenGL* GreetingsFilePages::gl = nullptr;

// Page 4's only text line is its sixth; the built-in page 4 has three lines from the top.
const char* const ownPages =
    "=== page 0\nA\n=== page 1\nB\n=== page 2\nC\n=== page 3\nD\n=== page 4\n\n\n\n\n\n"
    "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, Welt!\n=== end\n";

TEST_F(GreetingsFilePages, AUsableFileGivesItsOwnPages)
{
    Image image;
    std::string errors;
    build(ownPages, image, errors);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(textPixels(image, lineTop(0)), 0);
    EXPECT_GT(textPixels(image, lineTop(5)), 50);
}

TEST_F(GreetingsFilePages, WithoutOrWithABadFileTheBuiltInPages)
{
    Image builtIn;
    std::string errors;
    build(nullptr, builtIn, errors);
    EXPECT_EQ(errors, "");
    EXPECT_GT(textPixels(builtIn, lineTop(0)), 50);

    Image fallback;
    build("=== page 0\nK\xc3\xa4se \xf4\x8f\xbf\xbd\n", fallback, errors);
    EXPECT_EQ(errors,
              "greetings.txt: 1 page; the show needs 5, from \"=== page 0\" to \"=== page 4\"\n"
              "greetings.txt:2: no font here has \"\xf4\x8f\xbf\xbd\" (U+10FFFD)\n");
    EXPECT_EQ(0, std::memcmp(builtIn.pixels, fallback.pixels, size_t(1024) * 1024 * 4));
}

}  // namespace
