// LineShaper on the fonts set-up installs (fonts-paratype, fonts-noto-core, -cjk,
// -color-emoji): what shaping, direction and fallback must do to a line.
#include "imaging/line_shaper.h"
#include "imaging/page_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int32_t cell = 24;

size_t characters(const std::string& utf8)
{
    size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

struct Case {
    const char* what;
    std::string text;
    bool rightToLeft;
    size_t glyphs;  // 0: fewer than the characters (shaped into conjuncts, ligatures)
    bool colour;    // every glyph from a colour font
};

template <size_t n>
void check(const Case (&cases)[n]);

TEST(LineShaper, ShapesJoinsAndFindsDirection)
{
    const Case cases[] = {
        {"Latin with diacritics, one glyph each", "J\xc3\xb6rg \xc5\x81\xc3\xb3\x64\xc5\xba", false, 9, false},
        {"Hebrew", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", true, 4, false},
        {"a line whose first strong character is Hebrew", "12 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc", true, 11,
         false},
        {"a Latin line with Hebrew inside", "abc \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", false, 8, false},
        {"Devanagari conjuncts", "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa4\xbf"
                                 "\xe0\xa4\xaf",
         false, 0, false},
    };
    check(cases);
}

TEST(LineShaper, EmojiSequencesArePicturesInColour)
{
    {
        // Noto Color Emoji's PNG pictures, drawn by every build's FreeType.
        LineShaper shaper(cell);
        const ShapedLine cake = shaper.shape("\xf0\x9f\x8e\x82");
        ASSERT_TRUE(cake.missing.empty());
        ASSERT_EQ(cake.glyphs.size(), 1u);
        GlyphBitmap bitmap;
        ASSERT_TRUE(cake.glyphs[0].face->renderGlyph(cake.glyphs[0].glyph, bitmap));
        ASSERT_TRUE(bitmap.colour);
        // A picture in colour, not grey: pixels whose channels differ widely.
        int coloured = 0;
        for (int32_t y = 0; y < bitmap.rows; ++y) {
            for (int32_t x = 0; x < bitmap.width; ++x) {
                const uint8_t* bgra = bitmap.buffer + y * bitmap.pitch + x * 4;
                coloured += std::max({bgra[0], bgra[1], bgra[2]}) - std::min({bgra[0], bgra[1], bgra[2]}) > 64;
            }
        }
        EXPECT_GT(coloured, 40);
    }
    const Case cases[] = {
        {"a flag is one picture", "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", false, 1, true},
        {"a skin tone joins its hand", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", false, 1, true},
        {"a ZWJ family is one picture",
         "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", false, 1, true},
        {"a heart with the emoji selector is the colour one", "\xe2\x9d\xa4\xef\xb8\x8f", false, 1, true},
    };
    check(cases);
    // A joiner between a letter and a picture joins nothing: each keeps its own font.
    LineShaper shaper(cell);
    const ShapedLine mixed = shaper.shape("\xd7\xa9\xe2\x80\x8d\xf0\x9f\x91\xa8");
    EXPECT_TRUE(mixed.missing.empty());
    EXPECT_EQ(mixed.glyphs.size(), 2u);
}

template <size_t n>
void check(const Case (&cases)[n])
{
    LineShaper shaper(cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShapedLine line = shaper.shape(c.text);
        EXPECT_TRUE(line.missing.empty());
        EXPECT_EQ(line.rightToLeft, c.rightToLeft);
        if (c.glyphs == 0)
            EXPECT_LT(line.glyphs.size(), characters(c.text));
        else
            EXPECT_EQ(line.glyphs.size(), c.glyphs);
        EXPECT_GT(line.width, 0);
        for (const PlacedGlyph& g : line.glyphs) {
            EXPECT_EQ(g.face->colour(), c.colour);
            EXPECT_GE(g.x, 0);
            EXPECT_LT(g.x, line.width);
        }
    }
}

TEST(LineShaper, ArabicLettersJoinIntoANarrowerLine)
{
    // "سعيد", and the same letters kept apart by zero-width non-joiners.
    const std::string joined = "\xd8\xb3\xd8\xb9\xd9\x8a\xd8\xaf";
    const std::string apart = "\xd8\xb3\xe2\x80\x8c\xd8\xb9\xe2\x80\x8c\xd9\x8a\xe2\x80\x8c\xd8\xaf";
    LineShaper shaper(cell);
    const ShapedLine a = shaper.shape(joined);
    const ShapedLine b = shaper.shape(apart);
    EXPECT_TRUE(a.rightToLeft);
    EXPECT_TRUE(a.missing.empty());
    EXPECT_TRUE(b.missing.empty());
    EXPECT_LT(a.width, b.width);
}

TEST(LineShaper, NamesEveryCharacterNoFontHasOnce)
{
    LineShaper shaper(cell);
    // U+10FFFD (private use) twice and U+E0001 (a tag, drawn by nothing, needs nothing).
    const ShapedLine line = shaper.shape("a\xf4\x8f\xbf\xbd b\xf4\x8f\xbf\xbd\xf3\xa0\x80\x81");
    EXPECT_EQ(line.missing, U"\U0010FFFD");
}

TEST(LineShaper, FallbackFontsKeepThePageBaselineAndCell)
{
    LineShaper shaper(cell);
    // Russian (the page font), Chinese and Devanagari on one line: three fonts.
    const std::string line3 = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xe4\xb8\x96 \xe0\xa4\x95";
    shaper.shape(line3);
    ASSERT_GE(shaper.familiesUsed().size(), 3u);
    EXPECT_EQ(shaper.familiesUsed().front(), pageFontFile().family);
    const ShapedLine line = shaper.shape("\xe4\xb8\x96\xe0\xa4\x95");
    ASSERT_EQ(line.glyphs.size(), 2u);
    EXPECT_NE(line.glyphs[0].face, line.glyphs[1].face);
    for (const PlacedGlyph& g : line.glyphs) {
        EXPECT_EQ(g.face->cellHeight(), cell);
        EXPECT_EQ(g.y, 0);
        GlyphBitmap bitmap;
        ASSERT_TRUE(g.face->renderGlyph(g.glyph, bitmap));
        // Inside the cell when placed on the page font's baseline.
        EXPECT_LE(bitmap.top, shaper.baseline() + 1);
        EXPECT_LE(bitmap.rows - bitmap.top, cell - shaper.baseline() + 1);
        EXPECT_LE(bitmap.rows, cell + 2);
    }
}

}  // namespace
