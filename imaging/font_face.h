// FontFace: one FreeType face sized the way GDI reads a positive font height, as the cell
// height winAscent + winDescent (OS/2) in pixels; advances are whole pixels, no kerning.
// Glyphs come through FreeType's cache (FTC: a manager, a charmap cache and a small-bitmap
// cache), so each glyph is loaded and rendered once however often it occurs. Owns the
// FreeType library, the cache and the face. A face that cannot be opened (or a height of 0)
// is not ok(): it advances by 0 and renders nothing.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct FT_LibraryRec_;
struct FTC_ManagerRec_;
struct FTC_CMapCacheRec_;
struct FTC_SBitCacheRec_;
struct FTC_SBitRec_;
struct FTC_NodeRec_;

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

    bool ok() const { return ready; }
    int32_t cellHeight() const { return requestedHeight; }
    // Pixels from the top of the cell down to the baseline: round(winAscent * scale).
    int32_t baseline() const { return baselinePixels; }
    // Horizontal advance of the character, rounded to whole pixels.
    int32_t advance(char32_t ch);
    // Renders the character; false when there is nothing to draw.
    bool render(char32_t ch, GlyphBitmap& glyph);

private:
    unsigned glyphIndex(char32_t ch);

    std::string path;
    int faceIndex = 0;
    int32_t requestedHeight = 0;
    FT_LibraryRec_* library = nullptr;
    FTC_ManagerRec_* manager = nullptr;
    FTC_CMapCacheRec_* charmaps = nullptr;
    FTC_SBitCacheRec_* bitmaps = nullptr;
    bool ready = false;
    long charHeight26Dot6 = 0;  // the face's size: pixels per em in 26.6 at 72 dpi
    double pixelsPerUnit = 0.0;
    int32_t baselinePixels = 0;
    // Advances of the characters below 0x2200 (every Windows-1251 character), -1 until asked.
    int32_t advances[0x2200];
    // Each character's bitmap node, referenced so that the cache keeps it: without a
    // reference this FreeType drops a node at the next lookup.
    struct Held {
        FTC_NodeRec_* node;
        FTC_SBitRec_* bitmap;
    };
    std::unordered_map<char32_t, Held> held;
};
