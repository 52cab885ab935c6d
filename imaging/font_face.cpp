/*
 * Opens one font face at one size and serves its advances and glyph bitmaps. The constructor
 * checks the request, builds a FreeType library and a cache manager with charmap and small-bitmap
 * caches, and looks the face up. A colour face also gets a separate face, sized by openColour.
 * Other faces take their scale from the OS/2 win metrics, or from the ascender and descender.
 * Outline glyphs come from the bitmap cache, and each node stays referenced in held until
 * destruction. Colour glyphs are rendered once into colourGlyphs. Advances below 0x2200 are
 * memoised in a table.
 */
#include "imaging/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_CACHE_H

namespace {
// Larger requests are not text pages; refusing them keeps FreeType's work bounded.
constexpr int32_t maxCellHeight = 4096;
// One face at one size; its rendered glyphs for a page are a few tens of KiB.
constexpr FT_ULong cacheBytes = FT_ULong(1) << 20;
// Light hinting snaps only vertically, so shapes keep the unhinted widths that the
// rounded advances come from.
constexpr FT_Int32 loadFlags = FT_LOAD_TARGET_LIGHT;

// The cache opens the face on demand: the face ID is the FontFace's path, the request
// data its face index.
FT_Error openFace(FTC_FaceID id, FT_Library library, FT_Pointer index, FT_Face* face)
{
    // The manager hands back the face ID and request data it was given, the path member and
    // &faceIndex, so both must live as long as the manager.
    return FT_New_Face(library, static_cast<const std::string*>(id)->c_str(), *static_cast<const int*>(index), face);
}

// The face's one size: FT_Set_Char_Size(face, 0, height, 72, 72), as the cache does it.
FTC_ScalerRec scalerOf(const std::string& path, long charHeight26Dot6)
{
    FTC_ScalerRec scaler{};
    // The face ID is only a key that the cache passes to openFace; the cast drops const to fit its
    // untyped pointer field.
    scaler.face_id = const_cast<std::string*>(&path);
    // Width 0 makes the height stand for both axes, and pixel 0 reads the height as 26.6 points,
    // which equal pixels at 72 dpi.
    scaler.width = 0;
    scaler.height = FT_UInt(charHeight26Dot6);
    scaler.pixel = 0;
    scaler.x_res = 72;
    scaler.y_res = 72;
    return scaler;
}

}  // namespace

FontFace::FontFace(const std::string& fontPath, int index, int32_t cellHeight, double emPixels)
    : path(fontPath), faceIndex(index), requestedHeight(cellHeight), requestedEm(emPixels)
{
    // -1 marks an advance not yet measured; the table is filled even when the face then fails to
    // open.
    for (int32_t& a : advances)
        a = -1;
    // Rejects an empty path, a height of 0 or beyond ±4096, and an em that is negative, over 4096
    // or NaN; written as !(…) so that NaN fails too. ready stays false.
    if (path.empty() || cellHeight == 0 || cellHeight > maxCellHeight || cellHeight < -maxCellHeight ||
        !(emPixels >= 0.0 && emPixels <= maxCellHeight))
        return;
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return;
    }
    // The cache holds at most one face and one size; &faceIndex becomes the request data openFace
    // reads.
    if (FTC_Manager_New(library, 1, 1, cacheBytes, openFace, &faceIndex, &manager) != 0) {
        manager = nullptr;
        return;
    }
    // On failure the manager is left to the destructor, which frees the caches with it.
    if (FTC_CMapCache_New(manager, &charmaps) != 0 || FTC_SBitCache_New(manager, &bitmaps) != 0)
        return;
    FT_Face opened = nullptr;
    if (FTC_Manager_LookupFace(manager, &path, &opened) != 0)
        return;
    const TT_Header* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(opened, FT_SFNT_HEAD));
    designUnitsPerEm = head ? head->Units_Per_EM : opened->units_per_EM;
    if (FT_HAS_COLOR(opened)) {
        // A face of its own, outside the cache, which knows no colour glyphs.
        if (FT_New_Face(library, path.c_str(), faceIndex, &colourFace) != 0) {
            colourFace = nullptr;
            return;
        }
        // For a colour face, ready, the scale and the baseline all come from openColour.
        ready = openColour(colourFace, designUnitsPerEm);
        return;
    }
    if (!FT_IS_SCALABLE(opened))
        return;
    const double unitsPerEm = opened->units_per_EM;
    double ascent = opened->ascender;
    double cell = double(opened->ascender) - opened->descender;
    // The Windows metrics are used when they sum to more than 0. Otherwise the hhea ascender minus
    // the negative descender gives the cell.
    if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(opened, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            cell = double(os2->usWinAscent) + os2->usWinDescent;
        }
    }
    if (unitsPerEm <= 0 || cell <= 0)
        return;
    // Example: cellHeight 20, winAscent 1900, winDescent 500 and 2048 units per em give a cell of
    // 2400 units and 20/2400 ≈ 0.00833 px per unit. The size becomes lround(0.00833 × 2048 × 64) =
    // 1092 (about 17 ppem) and the baseline lround(15.83) = 16. A cellHeight of -16 gives 16/2048
    // instead, and emPixels overrides both.
    pixelsPerUnit = requestedEm > 0 ? requestedEm / unitsPerEm : cellHeight > 0 ? cellHeight / cell : -cellHeight / unitsPerEm;
    charHeight26Dot6 = std::lround(pixelsPerUnit * unitsPerEm * 64.0);
    FT_Size size = nullptr;
    FTC_ScalerRec scaler = scalerOf(path, charHeight26Dot6);
    // Looking the size up once proves that the scale is usable before ready is set.
    if (charHeight26Dot6 <= 0 || FTC_Manager_LookupSize(manager, &scaler, &size) != 0)
        return;
    baselinePixels = int32_t(std::lround(ascent * pixelsPerUnit));
    ready = true;
}

bool FontFace::openColour(FT_Face face, double unitsPerEm)
{
    // Set before any check, so a colour face that fails to size still reports colour() while
    // staying not ok().
    colourFont = true;
    if (unitsPerEm <= 0)
        return false;
    if (FT_IS_SCALABLE(face)) {
        // Colour layers over outlines: sized like any outline face.
        double ascent = face->ascender;
        double cell = double(face->ascender) - face->descender;
        if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                ascent = os2->usWinAscent;
                cell = double(os2->usWinAscent) + os2->usWinDescent;
            }
        }
        // requestedHeight must be positive here even when an em size is given.
        if (cell <= 0 || requestedHeight <= 0)
            return false;
        pixelsPerUnit = requestedEm > 0 ? requestedEm / unitsPerEm : requestedHeight / cell;
        charHeight26Dot6 = std::lround(pixelsPerUnit * unitsPerEm * 64.0);
        if (charHeight26Dot6 <= 0 || FT_Set_Char_Size(face, 0, charHeight26Dot6, 72, 72) != 0)
            return false;
        baselinePixels = int32_t(std::lround(ascent * pixelsPerUnit));
        return true;
    }
    // Bitmaps only: the tallest strike, scaled down so that its ascent and descent fill the
    // cell, or to the em asked for.
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        // Keeps the tallest strike in the member, which renderColour later reads to choose its
        // load flags.
        if (strike < 0 || face->available_sizes[i].height > face->available_sizes[strike].height)
            strike = i;
    }
    if (strike < 0 || requestedHeight <= 0 || FT_Select_Size(face, strike) != 0)
        return false;
    const double ascent = face->size->metrics.ascender / 64.0;
    const double strikeHeight = ascent - face->size->metrics.descender / 64.0;
    const double ppem = face->size->metrics.y_ppem;
    if (strikeHeight <= 0 || ppem <= 0)
        return false;
    // Example: a strike with ascent 100 and descender -28 is 128 pixels tall; a cell of 32 gives
    // strikeScale 0.25 and a baseline of 25.
    strikeScale = requestedEm > 0 ? requestedEm / ppem : requestedHeight / strikeHeight;
    pixelsPerUnit = strikeScale * ppem / unitsPerEm;
    baselinePixels = int32_t(std::lround(ascent * strikeScale));
    return true;
}

FontFace::~FontFace()
{
    // Nodes are released while the manager that owns them still exists.
    for (const auto& entry : held)
        FTC_Node_Unref(entry.second.node, manager);
    if (colourFace)
        FT_Done_Face(colourFace);
    if (manager)
        FTC_Manager_Done(manager);  // also the caches and the face
    if (library)
        FT_Done_FreeType(library);
}

unsigned FontFace::glyphIndex(char32_t ch)
{
    // The colour face is outside the cache, so its own charmap is asked. The cached lookup passes
    // -1 to use the face's default charmap.
    if (colourFace)
        return FT_Get_Char_Index(colourFace, FT_ULong(ch));
    return FTC_CMapCache_Lookup(charmaps, &path, -1, FT_UInt32(ch));
}

int32_t FontFace::advance(char32_t ch)
{
    if (!ready)
        return 0;
    // Only characters below 0x2200 are memoised; any other character is measured on each call.
    const bool kept = ch < sizeof advances / sizeof advances[0];
    if (kept && advances[ch] >= 0)
        return advances[ch];
    FT_Face face = nullptr;
    FT_Fixed units = 0;
    int32_t pixels = 0;
    // FT_LOAD_NO_SCALE gives design units, which are scaled and rounded: 1200 units × 0.00833 = 10
    // px. A failed lookup records 0.
    if (FTC_Manager_LookupFace(manager, &path, &face) == 0 &&
        FT_Get_Advance(face, glyphIndex(ch), FT_LOAD_NO_SCALE, &units) == 0)
        pixels = int32_t(std::lround(double(units) * pixelsPerUnit));
    if (kept)
        advances[ch] = pixels;
    return pixels;
}

bool FontFace::render(char32_t ch, GlyphBitmap& glyph)
{
    if (!ready)
        return false;
    return renderGlyph(glyphIndex(ch), glyph);
}

bool FontFace::renderGlyph(unsigned index, GlyphBitmap& glyph)
{
    if (!ready)
        return false;
    if (colourFont)
        return renderColour(index, glyph);
    glyph.colour = false;
    FTC_ScalerRec scaler = scalerOf(path, charHeight26Dot6);
    FTC_SBit bitmap = nullptr;
    // A held glyph needs no lookup, and its node's reference keeps the bitmap in the cache.
    const auto found = held.find(index);
    if (found != held.end()) {
        bitmap = found->second.bitmap;
    } else {
        FTC_Node node = nullptr;
        // The node comes back referenced. It is stored in held and released only by the
        // destructor.
        if (FTC_SBitCache_LookupScaler(bitmaps, &scaler, FT_ULong(loadFlags), index, &bitmap, &node) != 0)
            return false;
        held.emplace(index, Held{node, bitmap});
    }
    if (bitmap->buffer) {
        // Only 8-bit grey coverage is handed out; any other pixel mode draws nothing.
        if (bitmap->format != FT_PIXEL_MODE_GRAY || bitmap->width == 0 || bitmap->height == 0 || bitmap->pitch <= 0)
            return false;
        glyph.buffer = bitmap->buffer;
        glyph.width = bitmap->width;
        glyph.rows = bitmap->height;
        glyph.pitch = bitmap->pitch;
        glyph.left = bitmap->left;
        glyph.top = bitmap->top;
        return true;
    }
    // An empty glyph (a space) has nothing to draw. The cache marks a glyph too large
    // for a small bitmap (a side past 255 pixels, an offset past 127) with width 255 and
    // no rows; that one is rendered on the sized face itself.
    if (bitmap->width != 255 || bitmap->height != 0)
        return false;
    FT_Size size = nullptr;
    // The cache's FT_Size gives the face at this size. Rendering into its glyph slot makes the
    // buffer last only until the next load on that face.
    if (FTC_Manager_LookupSize(manager, &scaler, &size) != 0)
        return false;
    FT_Face face = size->face;
    if (FT_Load_Glyph(face, index, loadFlags) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0)
        return false;
    const FT_Bitmap& rendered = face->glyph->bitmap;
    if (rendered.pixel_mode != FT_PIXEL_MODE_GRAY || rendered.width == 0 || rendered.rows == 0 || rendered.pitch <= 0)
        return false;
    glyph.buffer = rendered.buffer;
    glyph.width = int32_t(rendered.width);
    glyph.rows = int32_t(rendered.rows);
    glyph.pitch = rendered.pitch;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    return true;
}

namespace {

// Premultiplied BGRA scaled by `scale` (at most 1) with each target pixel the area-weighted
// mean of the source pixels it covers.
std::vector<uint8_t> scaledDown(const FT_Bitmap& source, double scale, int32_t& width, int32_t& rows)
{
    // Example: a 136×128 strike at scale 0.25 becomes 34×32 with steps of 4, so each pixel
    // averages a 4×4 block. The minimum of 1 keeps a tiny glyph from vanishing.
    width = std::max<int32_t>(1, int32_t(std::lround(source.width * scale)));
    rows = std::max<int32_t>(1, int32_t(std::lround(source.rows * scale)));
    const double stepX = double(source.width) / width;
    const double stepY = double(source.rows) / rows;
    std::vector<uint8_t> out(size_t(width) * size_t(rows) * 4u);
    for (int32_t y = 0; y < rows; ++y) {
        const double y0 = y * stepY, y1 = y0 + stepY;
        for (int32_t x = 0; x < width; ++x) {
            const double x0 = x * stepX, x1 = x0 + stepX;
            double sum[4] = {0, 0, 0, 0};
            // A source pixel cut by a fractional edge is weighted by the part it covers. The
            // bounds stop the loops at the source's last row and column.
            for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < int(source.rows); ++sy) {
                const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
                const uint8_t* row = source.buffer + ptrdiff_t(sy) * source.pitch;
                for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < int(source.width); ++sx) {
                    const double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w * row[sx * 4 + c];
                }
            }
            uint8_t* dst = &out[(size_t(y) * size_t(width) + size_t(x)) * 4u];
            for (int c = 0; c < 4; ++c)
                dst[c] = uint8_t(std::min<long>(255, std::lround(sum[c] / (stepX * stepY))));
        }
    }
    return out;
}

}  // namespace

bool FontFace::renderColour(unsigned index, GlyphBitmap& glyph)
{
    auto found = colourGlyphs.find(index);
    if (found == colourGlyphs.end()) {
        Stored stored;
        FT_Face face = colourFace;
        // A bitmap strike loads without hinting flags. Colour-layer outlines load with the light
        // target and are rendered when they are not already a bitmap.
        if (FT_Load_Glyph(face, index, FT_LOAD_COLOR | (strike >= 0 ? 0 : loadFlags)) == 0 &&
            (face->glyph->format == FT_GLYPH_FORMAT_BITMAP ||
             FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            GlyphBitmap& b = stored.bitmap;
            if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pitch > 0) {
                if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
                    // Never enlarged: a strike smaller than the cell keeps its size, and outline
                    // colour faces keep strikeScale 1.
                    const double scale = std::min(1.0, strikeScale);
                    stored.pixels = scaledDown(bitmap, scale, b.width, b.rows);
                    b.colour = true;
                    b.pitch = b.width * 4;
                    // The offsets shrink with the bitmap so that it stays placed against the pen
                    // and baseline.
                    b.left = int32_t(std::lround(face->glyph->bitmap_left * scale));
                    b.top = int32_t(std::lround(face->glyph->bitmap_top * scale));
                } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    b.width = int32_t(bitmap.width);
                    b.rows = int32_t(bitmap.rows);
                    b.pitch = b.width;
                    // Rows are copied packed, so the stored pitch equals the width.
                    for (unsigned y = 0; y < bitmap.rows; ++y) {
                        const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
                        stored.pixels.insert(stored.pixels.end(), row, row + bitmap.width);
                    }
                    b.left = face->glyph->bitmap_left;
                    b.top = face->glyph->bitmap_top;
                }
            }
        }
        // Stored even when empty, so a glyph that failed or has nothing to draw is not loaded
        // again; the check below then answers false.
        found = colourGlyphs.emplace(index, std::move(stored)).first;
    }
    if (found->second.pixels.empty())
        return false;
    glyph = found->second.bitmap;
    // Points into the entry's vector, which stays where it is because unordered_map never moves an
    // element on rehash.
    glyph.buffer = found->second.pixels.data();
    return true;
}
