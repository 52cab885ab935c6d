// The pages built from a greetings.txt in the working directory, on Mesa: the file's own
// pages, with one line per problem on stderr when it has problems (a line too wide cut at
// the page's edge, a box for a character no font has, the first 23 lines); the built-in
// pages only without the file. The image left by buildGreetingPages holds page 4, bottom-up.
#include "imaging/image.h"
#include "imaging/text_painter.h"
#include "show/greeting_pages.h"
#include "tests/show/show_fixture.h"
#include "tests/support/offscreen_gl.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(GreetingsFilePages, AUsableFileGivesItsOwnPagesAndWithoutItTheBuiltInOnes)
{
    Image builtIn;
    std::string errors;
    build(nullptr, builtIn, errors);
    EXPECT_EQ(errors, "");
    EXPECT_GT(textPixels(builtIn, lineTop(0)), 50);

    Image image;
    build(ownPages, image, errors);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(textPixels(image, lineTop(0)), 0);
    EXPECT_GT(textPixels(image, lineTop(5)), 50);
}

// What is drawn in rows [top, bottom) of a bottom-up page: pixels of text (opaque and
// bright), of them those in colour, their left and right ends, and any pixel at all.
struct Ink {
    int text = 0;
    int coloured = 0;
    int left = 1 << 20;
    int right = -1;
    int touched = 0;
};

Ink inkIn(const Image& page, int top, int bottom)
{
    Ink ink;
    for (int y = std::max(top, 0); y < std::min(bottom, page.height); ++y) {
        for (int x = 0; x < page.width; ++x) {
            const uint32_t p = page.pixels[size_t(page.height - 1 - y) * page.width + x];
            const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
            ink.touched += a != 0;
            if (a < 200 || std::max({r, g, b}) < 128)
                continue;
            ++ink.text;
            ink.coloured += std::max({r, g, b}) - std::min({r, g, b}) > 80;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// A greetings.txt whose page 4 is the one line.
std::string oneLineFile(const std::string& line)
{
    return "=== page 0\nA\n=== page 1\nB\n=== page 2\nC\n=== page 3\nD\n=== page 4\n" + line + "\n=== end\n";
}

TEST_F(GreetingsFilePages, AFileWithProblemsStillShowsTheGiversPage)
{
    const std::string wide(120, 'W');                    // about 2400 pixels in PT Sans
    const std::string notInAnyFont = "\xf4\x8f\xbf\xbd";  // U+10FFFD, a private-use character
    std::string tall;
    for (int n = 0; n < 25; ++n)
        tall += "Zeile " + std::to_string(n + 1) + (n < 24 ? "\n" : "");
    struct Case {
        const char* what;
        std::string file;
        const char* error;  // the first line on stderr, after "greetings.txt:"
        int lines;          // lines of page 4 that hold text, from the top
        bool toTheEdges[2];  // line 0 drawn out to the page's left edge, its right edge
    };
    std::string wideHebrew;
    for (int n = 0; n < 30; ++n)
        wideHebrew += "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ";  // about 1400 pixels
    const Case cases[] = {
        {"a line too wide, cut at the right edge", oneLineFile(wide), "10: the line is ", 1, {false, true}},
        {"a Unicode line too wide", oneLineFile("\xd0\x96" + wide + "\xe2\x9c\x93"), "10: the line is ", 1,
         {false, true}},
        {"a right-to-left line too wide, cut at the left edge", oneLineFile(wideHebrew), "10: the line is ", 1,
         {true, true}},
        {"a character no font has, as a box", oneLineFile(notInAnyFont), "10: no font here has", 1, {false, false}},
        {"25 lines: the first 23", oneLineFile(tall), "33: page 4 has more than 23 lines", 23, {false, false}},
        {"page 4 missing: empty", "=== page 0\nA\n=== page 1\nB\n=== page 2\nC\n=== page 3\nD\n",
         " 4 pages; the show needs 5", 0, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        std::string errors;
        build(c.file.c_str(), image, errors);
        EXPECT_EQ(errors.rfind(std::string("greetings.txt:") + c.error, 0), 0u) << errors;
        for (int n = 0; n < 26; ++n) {
            if (n < c.lines)
                EXPECT_GT(inkIn(image, lineTop(n), lineTop(n) + 24).text, 20) << "line " << n;
            else
                EXPECT_EQ(inkIn(image, lineTop(n), lineTop(n) + 24).text, 0) << "line " << n;
        }
        const Ink line = inkIn(image, lineTop(0), lineTop(0) + 24);
        EXPECT_EQ(line.left <= 6, c.toTheEdges[0]) << line.left;
        EXPECT_EQ(line.right >= 1010, c.toTheEdges[1]) << line.right;
    }
}

TEST_F(GreetingsFilePages, EveryScriptDrawsOnItsLine)
{
    struct Case {
        const char* what;
        const char* line;
        bool rightToLeft;  // ends at the right edge of the line room instead of starting at the pen
        bool colour;       // emoji pixels in colour; otherwise white text only
    };
    const Case cases[] = {
        {"German", "Alles Gute zum Geburtstag, J\xc3\xb6rg! S\xc3\xbc\xc3\x9f und sch\xc3\xb6n", false, false},
        {"Polish", "Wszystkiego najlepszego, \xc5\x81ukasz! Du\xc5\xbco zdrowia", false, false},
        {"Greek", "\xce\xa7\xcf\x81\xcf\x8c\xce\xbd\xce\xb9\xce\xb1 \xcf\x80\xce\xbf\xce\xbb\xce\xbb\xce\xac!",
         false, false},
        {"Hebrew", "\xd7\x9e\xd7\x96\xd7\x9c \xd7\x98\xd7\x95\xd7\x91, \xd7\x93\xd7\xa0\xd7\x99\xd7\x90\xd7\x9c!",
         true, false},
        {"Arabic", "\xd8\xb9\xd9\x8a\xd8\xaf \xd9\x85\xd9\x8a\xd9\x84\xd8\xa7\xd8\xaf \xd8\xb3\xd8\xb9\xd9\x8a\xd8\xaf",
         true, false},
        {"Hindi", "\xe0\xa4\x9c\xe0\xa4\xa8\xe0\xa5\x8d\xe0\xa4\xae\xe0\xa4\xa6\xe0\xa4\xbf\xe0\xa4\xa8 "
                  "\xe0\xa4\xae\xe0\xa5\x81\xe0\xa4\xac\xe0\xa4\xbe\xe0\xa4\xb0\xe0\xa4\x95",
         false, false},
        {"Thai", "\xe0\xb8\xaa\xe0\xb8\xb8\xe0\xb8\x82\xe0\xb8\xaa\xe0\xb8\xb1\xe0\xb8\x99\xe0\xb8\x95\xe0\xb9\x8c"
                 "\xe0\xb8\xa7\xe0\xb8\xb1\xe0\xb8\x99\xe0\xb9\x80\xe0\xb8\x81\xe0\xb8\xb4\xe0\xb8\x94",
         false, false},
        {"Chinese", "\xe7\x94\x9f\xe6\x97\xa5\xe5\xbf\xab\xe4\xb9\x90\xef\xbc\x81", false, false},
        {"Japanese", "\xe3\x81\x8a\xe8\xaa\x95\xe7\x94\x9f\xe6\x97\xa5\xe3\x81\x8a\xe3\x82\x81\xe3\x81\xa7"
                     "\xe3\x81\xa8\xe3\x81\x86",
         false, false},
        {"Korean", "\xec\x83\x9d\xec\x9d\xbc \xec\xb6\x95\xed\x95\x98\xed\x95\xb4\xec\x9a\x94!", false, false},
        {"emoji with a skin tone and a ZWJ family",
         "\xf0\x9f\x8e\x82\xf0\x9f\x8e\x89\xe2\x9d\xa4\xef\xb8\x8f\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd "
         "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
         false, true},
        {"a flag", "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", false, true},
        {"Russian, Chinese and an emoji on one line",
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x8e\x81", false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        std::string errors;
        build(oneLineFile(c.line).c_str(), image, errors);
        EXPECT_EQ(errors, "");
        const Ink line = inkIn(image, lineTop(0), lineTop(0) + 24);
        EXPECT_GT(line.text, 40);
        if (c.rightToLeft) {
            EXPECT_GE(line.right, 1024 - 6);
            EXPECT_GT(line.left, 16 + 100);
        } else {
            EXPECT_LE(line.left, 16 + 6);
            EXPECT_GE(line.left, 16 - 2);
        }
        if (c.colour)
            EXPECT_GT(line.coloured, 40);
        else
            EXPECT_EQ(line.coloured, 0);
        // Every font on the line's baseline and within its cell: nothing, not even the
        // halo, beyond the glyph cell and the halo's reach.
        EXPECT_EQ(inkIn(image, 0, lineTop(0) - 6).touched, 0);
        EXPECT_EQ(inkIn(image, lineTop(0) + 24 + 6, 1024).touched, 0);
    }
}

TEST_F(GreetingsFilePages, AWindows1251FileDrawsAsTheBuiltInPagesDo)
{
    Image image;
    std::string errors;
    build(ownPages, image, errors);
    ASSERT_EQ(errors, "");
    // Page 4 of ownPages, as its Windows-1251 bytes, through the built-in pages' path.
    Image direct;
    direct.install(Image::allocatePixels(1024, 1024), 1024, 1024);
    TextPainter().drawGlowText(direct, " \n \n \n \n \n\xcf\xf0\xe8\xe2\xe5\xf2, Welt!\n", Pen{16, 80}, 24);
    EXPECT_EQ(0, std::memcmp(image.pixels, direct.pixels, size_t(1024) * 1024 * 4));
}

}  // namespace
