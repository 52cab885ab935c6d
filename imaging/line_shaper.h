// LineShaper: lays out one line of Unicode text (UTF-8) for the pages. FriBidi finds the
// line's direction (its first strong character) and the visual order of its runs; each
// character cluster takes the page font when that has it and otherwise the first fallback
// font that does (colour fonts first for emoji); HarfBuzz shapes each run of one font,
// level and script. The fallback fonts are set at the page font's size (its pixels per
// em, so that their letters match its letters rather than their own taller cells) and sit
// on its baseline; advances are whole pixels per glyph, as the page font's own are, and
// the page font is shaped without kerning or ligatures, as the built-in pages are drawn.
// A character no font has is shaped with the page font: its .notdef glyph (glyph 0, which
// may be empty) stands in its place, for the painter to draw as a box.
// Fonts are kept by their place in the fallback list; when the list is read again
// (fallbackFontGeneration), the next line opens them anew.
#pragma once
#include "imaging/font_face.h"
#include "imaging/page_font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PlacedGlyph {
    FontFace* face;  // valid until the fallback list is read again
    unsigned glyph;
    int32_t x;        // pen position, pixels from the line's left edge
    int32_t y;        // pixels up from the baseline
    int32_t advance;  // pixels to the next pen position
};

struct ShapedLine {
    std::vector<PlacedGlyph> glyphs;  // left to right
    int32_t width = 0;                // pixels, the sum of the advances
    bool rightToLeft = false;         // the line starts from the right
    std::u32string missing;           // characters no font here has, each once
};

class LineShaper {
public:
    explicit LineShaper(int32_t cellHeight);
    ~LineShaper();
    LineShaper(const LineShaper&) = delete;
    LineShaper& operator=(const LineShaper&) = delete;

    int32_t cellHeight() const { return height; }
    // Pixels from the top of the cell down to the page font's baseline.
    int32_t baseline();
    ShapedLine shape(std::string_view utf8);
    // The fonts the lines shaped so far drew with, in first-use order.
    const std::vector<FontFile>& fontsUsed() const { return used; }
    // Their family names.
    std::vector<std::string> familiesUsed() const;

private:
    struct Font;
    // 0 is the page font, 1 + i fallback font i; opened on first use, null when it cannot be.
    Font* font(size_t index);
    // Forgets the fallback fonts opened from an older reading of the list.
    void followFallbackList();
    bool fontHas(size_t index, char32_t ch);

    int32_t height;
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<bool> tried;
    unsigned fallbackGeneration = 0;  // of the list the fonts above came from
    std::vector<FontFile> used;
};
