// FontFace: one FreeType face sized the way GDI reads a positive font height, as the cell
// height winAscent + winDescent (OS/2) in pixels; advances are whole pixels, no kerning.
// Owns the FreeType library and face. A face that cannot be opened (or a height of 0) is
// not ok(): it advances by 0 and renders nothing.
#pragma once
#include <cstdint>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// 8-bit coverage of one glyph; valid until the next render on the same face.
struct GlyphBitmap {
    const uint8_t* buffer = nullptr;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;  // bytes from one row to the next, top row first
    int32_t left = 0;   // pixels from the pen to the bitmap's left edge
    int32_t top = 0;    // pixels from the baseline up to the bitmap's top row
};

class FontFace {
public:
    // cellHeight > 0: cell height in pixels; < 0: pixels per em (GDI's character height).
    FontFace(const std::string& path, int faceIndex, int32_t cellHeight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool ok() const { return face != nullptr; }
    // Pixels from the top of the cell down to the baseline: round(winAscent * scale).
    int32_t baseline() const { return baselinePixels; }
    // Horizontal advance of the character, rounded to whole pixels.
    int32_t advance(char32_t ch) const;
    // Renders the character; false when there is nothing to draw.
    bool render(char32_t ch, GlyphBitmap& glyph);

private:
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
    double pixelsPerUnit = 0.0;
    int32_t baselinePixels = 0;
};
