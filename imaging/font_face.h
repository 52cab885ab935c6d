// FontFace: one FreeType face sized the way GDI reads a positive font height, as the cell
// height winAscent + winDescent (OS/2) in pixels; advances are whole pixels, no kerning.
// Glyphs come through FreeType's cache (FTC: a manager, a charmap cache and a small-bitmap
// cache), so each glyph is loaded and rendered once however often it occurs. Owns the
// FreeType library, the cache and the face. A face that cannot be opened (or a height of 0)
// is not ok(): it advances by 0 and renders nothing.
// A colour font (emoji: CBDT bitmaps or COLR layers) renders through FT_LOAD_COLOR
// instead, its glyphs kept here; a bitmap-only one is scaled from its strike so that the
// strike's ascent plus descent fills the cell.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FTC_ManagerRec_;
struct FTC_CMapCacheRec_;
struct FTC_SBitCacheRec_;
struct FTC_SBitRec_;
struct FTC_NodeRec_;
struct FT_FaceRec_;

// 8-bit coverage of one glyph, or premultiplied BGRA when colour; valid until the next
// render on the same face.
struct GlyphBitmap {
    const uint8_t* buffer = nullptr;
    bool colour = false;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;  // bytes from one row to the next, top row first
    int32_t left = 0;   // pixels from the pen to the bitmap's left edge
    int32_t top = 0;    // pixels from the baseline up to the bitmap's top row
};

class FontFace {
public:
    // cellHeight > 0: cell height in pixels; < 0: pixels per em (GDI's character height).
    // emPixels > 0 sets the size as pixels per em instead (fallback fonts at the page
    // font's size), the cell height then only kept as the face's name for its size.
    FontFace(const std::string& path, int faceIndex, int32_t cellHeight, double emPixels = 0.0);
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
    // The same by glyph index in the face (as a shaper gives it).
    bool renderGlyph(unsigned glyph, GlyphBitmap& out);
    // The face's glyph for the character; 0 when it has none.
    unsigned glyphIndex(char32_t ch);
    // Pixels per font design unit at this size (the units of hmtx and of a shaper at
    // the face's units-per-em scale).
    double pixelsPerFontUnit() const { return pixelsPerUnit; }
    // The face's design units per em, as the head table says (bitmap fonts too).
    int unitsPerEm() const { return designUnitsPerEm; }
    bool colour() const { return colourFont; }

private:
    bool openColour(FT_FaceRec_* face, double unitsPerEm);
    bool renderColour(unsigned glyph, GlyphBitmap& out);

    std::string path;
    int faceIndex = 0;
    int32_t requestedHeight = 0;
    double requestedEm = 0.0;
    FT_LibraryRec_* library = nullptr;
    FTC_ManagerRec_* manager = nullptr;
    FTC_CMapCacheRec_* charmaps = nullptr;
    FTC_SBitCacheRec_* bitmaps = nullptr;
    bool ready = false;
    long charHeight26Dot6 = 0;  // the face's size: pixels per em in 26.6 at 72 dpi
    double pixelsPerUnit = 0.0;
    int32_t baselinePixels = 0;
    int designUnitsPerEm = 0;
    bool colourFont = false;
    FT_FaceRec_* colourFace = nullptr;  // a colour font's own face
    int strike = -1;           // the bitmap strike of a bitmap-only colour font
    double strikeScale = 1.0;  // cell pixels per strike pixel
    // Rendered colour-font glyphs (premultiplied BGRA, or coverage), by glyph index.
    struct Stored {
        std::vector<uint8_t> pixels;
        GlyphBitmap bitmap;
    };
    std::unordered_map<unsigned, Stored> colourGlyphs;
    // Advances of the characters below 0x2200 (every Windows-1251 character), -1 until asked.
    int32_t advances[0x2200];
    // Each character's bitmap node, referenced so that the cache keeps it: without a
    // reference this FreeType drops a node at the next lookup.
    struct Held {
        FTC_NodeRec_* node;
        FTC_SBitRec_* bitmap;
    };
    std::unordered_map<unsigned, Held> held;  // by glyph index
};
