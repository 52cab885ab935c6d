/*
 * Checks the text-drawing pieces against references that do not go through them: the page font
 * choice against font matching, the Windows-1251 table against iconv, the painter's metrics
 * against the font's OS/2 and glyph tables read directly through FreeType, and the glyph cache
 * against fresh FreeType renders. The page tests draw into a blank 1024-square image whose rows
 * are stored bottom row first, so coveredRows turns buffer rows back into top-first rows before
 * any comparison. Many checks compare whole images drawn two different ways. One offscreen GL
 * context serves the whole TextPages suite, and every page test stops at once if it could not be
 * made.
 */
#include "imaging/coverage_canvas.h"
#include "imaging/font_face.h"
#include "imaging/page_font.h"
#include "imaging/text_painter.h"
#include "imaging/windows_1251.h"
#include "tests/imaging/test_images.h"
#include "tests/support/offscreen_gl.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <iconv.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The page font opened straight through FreeType: the reference beside the painter's own.
struct ReferenceFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const TT_OS2* os2 = nullptr;  // null when the font could not be opened

    // Opens the library and then the face, and looks up the OS/2 table only when both succeed, so
    // a null os2 is the one signal callers check before they use face.
    explicit ReferenceFace(const FontFile& font)
    {
        if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, font.path.c_str(), font.index, &face) == 0)
            os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    }
    // Frees the face before the library it belongs to; either may still be null when the
    // constructor failed part way.
    ~ReferenceFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    // Copying is refused because two copies would free the same face and library twice.
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;
};

constexpr int32_t page = 1024;
// With every channel at 1, the value added to each colour byte is the glyph coverage itself, as
// the CoverageSums cases show for other tints.
const Tint white{1.0f, 1.0f, 1.0f, 1.0f};

// 91 characters of greeting in Windows-1251.
const char greeting91[] =
    "\xCF\xEE\xE7\xE4\xF0\xE0\xE2\xEB\xFF\xE5\xEC \xF1 \xE4\xED\xB8\xEC \xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF! "
    "\xC6\xE5\xEB\xE0\xE5\xEC \xF1\xF7\xE0\xF1\xF2\xFC\xFF, \xE7\xE4\xEE\xF0\xEE\xE2\xFC\xFF, \xEB\xFE\xE1\xE2\xE8, "
    "\xF3\xE4\xE0\xF7\xE8 \xE8 \xE8\xF1\xEF\xEE\xEB\xED\xE5\xED\xE8\xFF \xE6\xE5\xEB\xE0\xED\xE8\xE9!!!";

class TextPages : public testing::Test {
protected:
    // One context for the suite, created before its first test and deleted after its last.
    static void SetUpTestSuite() { gl = new OffscreenGL(64, 64); }
    static void TearDownTestSuite()
    {
        delete gl;
        gl = nullptr;
    }
    // Every page test needs the context, so each one stops here if it failed.
    void SetUp() override { ASSERT_TRUE(gl->ok()); }

    // A blank page with the text drawn white at the pen.
    static std::vector<uint32_t> drawn(const std::string& text, Pen pen, int32_t height = 24, int32_t side = page)
    {
        Image image;
        // Zeroed first, so any nonzero pixel afterwards comes from the text; side lets a test use
        // a page of another size.
        fillImage(image, side, side, 0);
        TextPainter().drawText(image, text.c_str(), pen, height, white);
        return pixelsOf(image);
    }

    // Pages drawn one after the other into one image.
    static std::vector<uint32_t> drawnTogether(const std::vector<std::pair<std::string, Pen>>& parts,
                                               int32_t height = 24)
    {
        Image image;
        fillImage(image, page, page, 0);
        // Each part is drawn by its own painter at its own pen onto one image; this is the
        // reference a single multi-line drawing must equal.
        for (const auto& part : parts)
            TextPainter().drawText(image, part.first.c_str(), part.second, height, white);
        return pixelsOf(image);
    }

    // Rows of the drawing (top first) that hold any coverage.
    static std::vector<int32_t> coveredRows(const std::vector<uint32_t>& pixels, int32_t side = page)
    {
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < side; ++y) {
            // Rows are stored bottom row first, so top-first row y is buffer row side-1-y; on a
            // 1024 page, row 0 is buffer row 1023.
            const uint32_t* row = pixels.data() + size_t(side - 1 - y) * size_t(side);
            for (int32_t x = 0; x < side; ++x)
                if (row[x] != 0) {
                    rows.push_back(y);
                    break;
                }
        }
        return rows;
    }

    static OffscreenGL* gl;
};
OffscreenGL* TextPages::gl = nullptr;

// When matching by the name PT Sans really finds PT Sans, the page font must be it; otherwise the
// page font must be whatever Trebuchet matches to.
TEST(PageFont, TrebuchetResolvesToPtSansWhereItIsInstalled)
{
    const FontFile page = pageFontFile();
    ASSERT_FALSE(page.path.empty());
    const FontFile ptSans = matchFontFile("PT Sans", false);
    if (ptSans.family == "PT Sans")
        EXPECT_EQ(page.family, "PT Sans");
    else
        EXPECT_EQ(page.path, matchFontFile("Trebuchet", false).path) << "without PT Sans the stock answer stands";
}

TEST(Windows1251, DecodesEveryByteAsIconvDoes)
{
    // iconv is the reference; each byte is converted on its own into one 32-bit code point.
    iconv_t convert = iconv_open("UTF-32LE", "CP1251");
    ASSERT_NE(convert, iconv_t(-1));
    for (int byte = 1; byte < 256; ++byte) {
        char in[1] = {char(byte)};
        char32_t out[1] = {0};
        char* inPointer = in;
        char* outPointer = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Resets the conversion state, so a failure on one byte cannot carry over into the next.
        iconv(convert, nullptr, nullptr, nullptr, nullptr);
        const bool converted = iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft) != size_t(-1);
        // A byte that iconv refuses must decode to 0, the table's value for no character.
        EXPECT_EQ(decodeWindows1251(uint8_t(byte)), converted ? out[0] : U'\0') << "byte " << byte;
    }
    iconv_close(convert);
    // Spot checks that do not depend on iconv: a lower-case and an upper-case Cyrillic letter, and
    // a byte with no character.
    EXPECT_EQ(decodeWindows1251(0xB8), U'\u0451');
    EXPECT_EQ(decodeWindows1251(0xC0), U'\u0410');
    EXPECT_EQ(decodeWindows1251(0x98), U'\0');
}

// The cases set the line rules: only text ended by a break is drawn, and each line drops 30
// pixels. An empty line stops the drawing. A line holding only a space draws nothing but still
// takes its 30 pixels. A leading break, or text with no break, draws nothing.
TEST_F(TextPages, LinesEndedByABreakAreDrawnThirtyPixelsApart)
{
    const Pen pen{40, 100};
    const auto at = [&](int32_t offset) { return Pen{pen.x, pen.y + offset}; };
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, Pen>> expected;  // single lines at their pens
    } cases[] = {
        {"two lines", "Hello\nWorld\n", {{"Hello\n", at(0)}, {"World\n", at(30)}}},
        {"only the first is ended", "Hello\nWorld", {{"Hello\n", at(0)}}},
        {"an empty line ends the text", "Hello\n\nWorld\n", {{"Hello\n", at(0)}}},
        {"a space line advances", "Hello\n \nWorld\n", {{"Hello\n", at(0)}, {"World\n", at(60)}}},
        {"a leading break draws nothing", "\nHello\n", {}},
        {"no break draws nothing", "Hello", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> pixels = drawn(c.text, pen);
        // The whole image must equal the expected lines drawn one by one, pixel for pixel.
        EXPECT_TRUE(pixels == drawnTogether(c.expected));
        if (c.expected.empty()) {
            EXPECT_TRUE(coveredRows(pixels).empty());
        }
    }
    // Each line stays inside its own 30-pixel band below the pen.
    const std::vector<int32_t> rows = coveredRows(drawn("Hello\nWorld\n", pen));
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), pen.y);
    EXPECT_LT(rows.back(), pen.y + 60);
    EXPECT_TRUE(std::find_if(rows.begin(), rows.end(), [&](int32_t y) { return y >= pen.y + 30; }) != rows.end());
}

TEST_F(TextPages, CellHeightBaselineAndWholePixelAdvancesWithoutKerning)
{
    const FontFile font = pageFontFile();
    // The metric rules worked out independently from the font's own tables.
    const ReferenceFace reference(font);
    ASSERT_NE(reference.os2, nullptr);
    FT_Face face = reference.face;
    const TT_OS2* os2 = reference.os2;
    const int32_t height = 24;
    // The cell spans winAscent plus winDescent. For example, an ascent of 1600 and a descent of
    // 400 units at height 24 give a scale of 0.012 and a baseline of round(19.2) = 19.
    const double scale = double(height) / (os2->usWinAscent + os2->usWinDescent);
    const int32_t baseline = int32_t(std::lround(os2->usWinAscent * scale));
    // An unscaled load gives the advance in font units, so it is scaled and rounded to whole
    // pixels with the same scale as the cell.
    FT_Load_Glyph(face, FT_Get_Char_Index(face, 'H'), FT_LOAD_NO_SCALE);
    const int32_t advanceH = int32_t(std::lround(face->glyph->metrics.horiAdvance * scale));

    TextPainter painter;
    EXPECT_EQ(painter.lineWidth("H", 1, height), advanceH);
    EXPECT_EQ(painter.lineWidth("", 0, height), 0);
    const Pen pen{30, 200};
    // The flat bottom of an H sits on the baseline row above pen.y + baseline.
    const std::vector<int32_t> rows = coveredRows(drawn("H\n", pen, height));
    ASSERT_FALSE(rows.empty());
    // The lowest covered row is one above pen.y + baseline, so the baseline row itself is the
    // first row below the glyph.
    EXPECT_EQ(rows.back(), pen.y + baseline - 1);

    // AV and To are pairs a font may kern, and the last is a Cyrillic pair in Windows-1251. Each
    // pair's width must still be the two single widths added together, and drawing it must equal
    // drawing the second letter moved right by the first letter's width.
    for (const std::string pair : {"HH", "AV", "To", "\xC3\xE4"}) {
        SCOPED_TRACE(pair);
        const std::string first = pair.substr(0, 1), second = pair.substr(1, 1);
        const int32_t firstWidth = painter.lineWidth(first.c_str(), 1, height);
        EXPECT_EQ(painter.lineWidth(pair.c_str(), 2, height), firstWidth + painter.lineWidth(second.c_str(), 1, height));
        EXPECT_TRUE(drawn(pair + "\n", pen, height) ==
                    drawnTogether({{first + "\n", pen}, {second + "\n", Pen{pen.x + firstWidth, pen.y}}}, height));
    }
}

// Every Windows-1251 character through the face's glyph cache, twice, against FreeType
// loading and rendering it afresh at the same size: the same coverage bytes, size and
// offsets. Height 24 is the pages' size; at 300 the glyphs are too large for the cache's
// small bitmaps and take the direct path.
TEST(FontFaceGlyphs, CachedGlyphsAreTheBytesFreeTypeRenders)
{
    const FontFile font = pageFontFile();
    const ReferenceFace reference(font);
    ASSERT_NE(reference.os2, nullptr);
    FT_Face face = reference.face;
    const TT_OS2* os2 = reference.os2;
    for (const int32_t height : {24, 300}) {
        SCOPED_TRACE(height);
        const double scale = double(height) / (os2->usWinAscent + os2->usWinDescent);
        // Sets the size in 26.6 points at 72 dpi, so one point is one pixel, and the em is scaled
        // by the same cell scale the painter uses.
        ASSERT_EQ(FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(scale * face->units_per_EM * 64.0)), 72, 72), 0);
        FontFace cached(font.path, font.index, height);
        ASSERT_TRUE(cached.ok());
        int drawnGlyphs = 0;
        // Pass 0 fills the cache and pass 1 reads from it; both must give the same bytes as a
        // fresh render.
        for (int pass = 0; pass < 2; ++pass) {
            for (int byte = 0x20; byte < 0x100; ++byte) {
                const char32_t ch = decodeWindows1251(uint8_t(byte));
                // Bytes with no Windows-1251 character are skipped.
                if (ch == 0)
                    continue;
                GlyphBitmap glyph;
                const bool drawn = cached.render(ch, glyph);
                ASSERT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_TARGET_LIGHT), 0);
                ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT), 0);
                const FT_Bitmap& fresh = face->glyph->bitmap;
                // A blank glyph such as the space renders an empty bitmap, and the cache must
                // report it as not drawn.
                ASSERT_EQ(drawn, fresh.width > 0 && fresh.rows > 0) << byte;
                if (!drawn)
                    continue;
                // Counted on the first pass only, so the check below counts each character once.
                drawnGlyphs += pass == 0;
                ASSERT_EQ(glyph.width, int32_t(fresh.width)) << byte;
                ASSERT_EQ(glyph.rows, int32_t(fresh.rows)) << byte;
                ASSERT_EQ(glyph.left, face->glyph->bitmap_left) << byte;
                ASSERT_EQ(glyph.top, face->glyph->bitmap_top) << byte;
                // Rows are compared one at a time because the two pitches may differ; only the
                // width in bytes is compared.
                for (int32_t y = 0; y < glyph.rows; ++y)
                    ASSERT_EQ(std::memcmp(glyph.buffer + y * glyph.pitch, fresh.buffer + y * fresh.pitch, fresh.width),
                              0)
                        << byte << " row " << y;
            }
        }
        // More than 150 of the bytes tried must draw, so a mostly blank font cannot pass.
        EXPECT_GT(drawnGlyphs, 150);
    }
}

TEST_F(TextPages, NinetyOneCharactersFitTheLineAtHeight24)
{
    // strlen counts bytes, and Windows-1251 has one byte per character.
    ASSERT_EQ(std::strlen(greeting91), 91u);
    const int32_t width = TextPainter().lineWidth(greeting91, 91, 24);
    EXPECT_GT(width, 600);
    // The failure message names the family that was measured.
    EXPECT_LE(width, 1008) << "page font " << pageFontFile().family << ": is fonts-paratype installed?";
}

TEST_F(TextPages, DrawingSetsTheCurrentColourBlackOnlyWhenALineIsDrawn)
{
    const struct {
        const char* text;
        bool black;
    } cases[] = {{"Hello\n", true}, {"\nHello\n", false}, {"Hello", false}};
    for (const auto& c : cases) {
        // A distinctive colour set beforehand shows whether drawing replaced it.
        glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
        drawn(c.text, Pen{0, 0});
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // The colour must be opaque black only after a line was drawn; when nothing is drawn, the
        // colour set above must survive.
        const std::vector<GLfloat> expected = c.black ? std::vector<GLfloat>{0.0f, 0.0f, 0.0f, 1.0f}
                                                      : std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 0.5f};
        EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), expected) << c.text;
    }
}

TEST_F(TextPages, TheFirstTextRowLandsNearTheEndOfTheBuffer)
{
    // With pen.y 0 the text is at the top of the page, which is the end of the bottom-up buffer.
    const std::vector<uint32_t> pixels = drawn("Hello\n", Pen{10, 0});
    size_t first = pixels.size();
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != 0) {
            first = i;
            break;
        }
    ASSERT_LT(first, pixels.size());
    // The first nonzero index must fall in the last 30 rows, that is at 994 * 1024 or beyond.
    EXPECT_GE(first, size_t(page - 30) * page);
}

TEST_F(TextPages, GlowPageIsWhiteTextInADarkHaloOnClearGround)
{
    Image image;
    // Grey everywhere, so any pixel the glow drawing does not clear stays visibly nonzero.
    fillImage(image, page, page, 0x7F7F7F7Fu);
    const Pen pen{100, 100};
    TextPainter().drawGlowText(image, "I\n", pen, 300);
    // Far from the only glyph: untouched by text and halo, and cleared.
    EXPECT_EQ(image.pixels[size_t(page - 1 - 900) * page + 900], 0u);
    EXPECT_EQ(image.pixels[0], 0u);
    // The middle of the stem of a 300-pixel I is fully covered.
    const std::vector<int32_t> rows = coveredRows(pixelsOf(image));
    ASSERT_FALSE(rows.empty());
    const int32_t middleRow = (rows.front() + rows.back()) / 2;
    const uint32_t* row = image.pixels + size_t(page - 1 - middleRow) * page;
    int32_t left = -1, right = -1;
    for (int32_t x = 0; x < page; ++x)
        if ((row[x] & 0xFF) == 255) {
            if (left < 0)
                left = x;
            right = x;
        }
    ASSERT_GE(left, 0) << "no fully covered pixel";
    EXPECT_EQ(row[(left + right) / 2], 0xFFFFFFFFu);
    // Beside the stem, inside the halo: black and partly opaque.
    const uint32_t beside = row[left - 3];
    EXPECT_EQ(beside & 0x00FFFFFFu, 0u);
    EXPECT_GT(beside >> 24, 0u);
}

TEST_F(TextPages, NullGlowTextLeavesTheImageUntouched)
{
    Image image;
    // Seeded noise, so a change to any pixel would show.
    fillNoise(image, 64, 64, 3);
    const std::vector<uint32_t> before = pixelsOf(image);
    TextPainter().drawGlowText(image, nullptr, Pen{0, 0}, 24);
    EXPECT_TRUE(pixelsOf(image) == before);
}

TEST(CoverageSums, TintedCoverageIsAddedBottomUpAndClamped)
{
    // Coverage 101 with tint 0.5, 0.25, 0, 1 gives 50.5, 25.25, 0 and 101, which truncate to 0x32,
    // 0x19, 0x00 and 0x65. So red goes to the low byte and alpha to the top byte, and a sum above
    // 255, such as 200 + 100, stops at 255.
    const struct {
        const char* name;
        uint32_t before;
        uint8_t coverage;
        Tint tint;
        uint32_t after;
    } cases[] = {
        {"alpha 200 plus grey 100 saturates", 0xC8000000u, 100, {0, 0, 0, 1}, 0xFF000000u},
        {"colour clamps too", 0x00C8C8C8u, 100, {1, 1, 1, 0}, 0x00FFFFFFu},
        {"products truncate", 0x00000000u, 101, {0.5f, 0.25f, 0.0f, 1.0f}, 0x65001932u},
        {"tint 0 adds nothing", 0x12345678u, 255, {0, 0, 0, 0}, 0x12345678u},
        {"no coverage adds nothing", 0x12345678u, 0, {1, 1, 1, 1}, 0x12345678u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 3 x 2 drawing with coverage only in its top-left pixel.
        CoverageCanvas canvas(3, 2);
        ASSERT_TRUE(canvas.ok());
        const uint8_t dot[1] = {c.coverage};
        GlyphBitmap glyph;
        glyph.buffer = dot;
        glyph.width = glyph.rows = glyph.pitch = 1;
        glyph.top = 1;
        canvas.plot(glyph, 0, 1);
        Image image;
        fillImage(image, 3, 2, c.before);
        canvas.addTo(image, c.tint);
        // Drawing row 0 is image row 1.
        EXPECT_EQ(image.pixels[3], c.after);
        // Every other pixel must keep its starting value.
        for (int i : {0, 1, 2, 4, 5})
            EXPECT_EQ(image.pixels[i], c.before) << "pixel " << i;
    }
}

}  // namespace
