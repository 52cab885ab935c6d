// CoverageCanvas: the off-screen drawing of one text pass, 8-bit coverage of white
// glyphs on black, top row first. The text painter plots glyphs into it and adds it,
// tinted, into an Image bottom-up. A canvas whose buffer could not be had is !ok() and
// adds nothing.
#pragma once
#include "imaging/font_face.h"
#include "imaging/image.h"
#include "imaging/text_painter.h"
#include <cstdint>

class CoverageCanvas {
public:
    CoverageCanvas(int32_t width, int32_t height);
    ~CoverageCanvas();
    CoverageCanvas(const CoverageCanvas&) = delete;
    CoverageCanvas& operator=(const CoverageCanvas&) = delete;

    bool ok() const { return coverage != nullptr; }
    int32_t width() const { return columns; }
    int32_t height() const { return rows; }
    // Coverage at column x, row y from the top; 0 outside.
    uint8_t at(int32_t x, int32_t y) const;
    // Glyph with its pen at column penX on baseline row baselineY; clipped, and where
    // glyphs overlap the larger coverage stays. A colour glyph gives its alpha.
    void plot(const GlyphBitmap& glyph, int64_t penX, int64_t baselineY);
    // Drawing row y goes to image row height - 1 - y. Each byte gains
    // trunc(coverage * tint), clamped to 0..255. The image must have the canvas's size.
    void addTo(Image& image, const Tint& tint) const;

private:
    uint8_t* coverage = nullptr;
    int32_t columns = 0;
    int32_t rows = 0;
};

// A colour glyph laid over the image's pixels (bottom-up, like addTo), premultiplied
// "over", the result kept with straight alpha; clipped.
void addColourGlyph(Image& image, const GlyphBitmap& glyph, int64_t penX, int64_t baselineY);
