// TextPainter: draws Windows-1251 text pages into an Image (FreeType + fontconfig, face
// "Trebuchet", cell height in pixels, 30-pixel line step) and blurs them into a glow.
// Pages of any other text come as UTF-8 and are shaped line by line (LineShaper): the
// same face, cell and steps, fallback fonts for what it lacks, colour emoji kept in
// colour over the halo, right-to-left lines ending at the right edge of the line room.
// Pages hold the drawing bottom-up. Keeps the last font face it used, with its glyphs
// rendered once; called from the render thread during preparation only (blur uses
// static scratch).
#pragma once
#include "imaging/image.h"
#include "imaging/line_shaper.h"
#include <cstddef>
#include <cstdint>
#include <memory>

class FontFace;

struct Pen {
    int32_t x;  // pixels from the left
    int32_t y;  // pixels from the top: top of the first line's character cell
};

struct Tint {
    float r, g, b, a;  // per-channel factors for the coverage (0 or 1 in the show)
};

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Adds coverage * tint into the image's pixels; alpha and colour clamp at 255.
    void drawText(Image& image, const char* text, const Pen& pen, int32_t fontHeight, const Tint& tint);
    // White text on a dark halo; a null text leaves the image untouched.
    void drawGlowText(Image& image, const char* text, const Pen& pen, int32_t fontHeight);
    // Separable fixed-point Gaussian, in place, 1024 x 1024 only (others unchanged).
    void blur(Image& image, float spread, float strength);
    // Advance width in pixels of one line of Windows-1251 bytes at the page font.
    int32_t lineWidth(const char* line, size_t length, int32_t fontHeight);

    // drawGlowText for UTF-8 text; lineRoom: pixels right of the pen, where right-to-left
    // lines end.
    void drawGlowUnicodeText(Image& image, const char* text, const Pen& pen, int32_t fontHeight, int32_t lineRoom);
    // One UTF-8 line (no "\n") as drawGlowUnicodeText lays it out.
    ShapedLine shapeLine(std::string_view line, int32_t fontHeight);
    // The fonts the shaped lines so far drew with (family names, first use first).
    std::vector<std::string> unicodeFonts() const;

private:
    LineShaper& shaperAt(int32_t fontHeight);
    std::unique_ptr<LineShaper> shaper;
    // The page font at this height, opened on first use and kept while the height stays.
    FontFace& faceAt(int32_t fontHeight);
    std::unique_ptr<FontFace> face;
};
