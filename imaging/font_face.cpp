#include "imaging/font_face.h"

#include <cmath>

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
    return FT_New_Face(library, static_cast<const std::string*>(id)->c_str(), *static_cast<const int*>(index), face);
}

// The face's one size: FT_Set_Char_Size(face, 0, height, 72, 72), as the cache does it.
FTC_ScalerRec scalerOf(const std::string& path, long charHeight26Dot6)
{
    FTC_ScalerRec scaler{};
    scaler.face_id = const_cast<std::string*>(&path);
    scaler.width = 0;
    scaler.height = FT_UInt(charHeight26Dot6);
    scaler.pixel = 0;
    scaler.x_res = 72;
    scaler.y_res = 72;
    return scaler;
}

}  // namespace

FontFace::FontFace(const std::string& fontPath, int index, int32_t cellHeight)
    : path(fontPath), faceIndex(index), requestedHeight(cellHeight)
{
    for (int32_t& a : advances)
        a = -1;
    if (path.empty() || cellHeight == 0 || cellHeight > maxCellHeight || cellHeight < -maxCellHeight)
        return;
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return;
    }
    if (FTC_Manager_New(library, 1, 1, cacheBytes, openFace, &faceIndex, &manager) != 0) {
        manager = nullptr;
        return;
    }
    if (FTC_CMapCache_New(manager, &charmaps) != 0 || FTC_SBitCache_New(manager, &bitmaps) != 0)
        return;
    FT_Face opened = nullptr;
    if (FTC_Manager_LookupFace(manager, &path, &opened) != 0 || !FT_IS_SCALABLE(opened))
        return;
    const double unitsPerEm = opened->units_per_EM;
    double ascent = opened->ascender;
    double cell = double(opened->ascender) - opened->descender;
    if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(opened, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            cell = double(os2->usWinAscent) + os2->usWinDescent;
        }
    }
    if (unitsPerEm <= 0 || cell <= 0)
        return;
    pixelsPerUnit = cellHeight > 0 ? cellHeight / cell : -cellHeight / unitsPerEm;
    charHeight26Dot6 = std::lround(pixelsPerUnit * unitsPerEm * 64.0);
    FT_Size size = nullptr;
    FTC_ScalerRec scaler = scalerOf(path, charHeight26Dot6);
    if (charHeight26Dot6 <= 0 || FTC_Manager_LookupSize(manager, &scaler, &size) != 0)
        return;
    baselinePixels = int32_t(std::lround(ascent * pixelsPerUnit));
    ready = true;
}

FontFace::~FontFace()
{
    for (const auto& entry : held)
        FTC_Node_Unref(entry.second.node, manager);
    if (manager)
        FTC_Manager_Done(manager);  // also the caches and the face
    if (library)
        FT_Done_FreeType(library);
}

unsigned FontFace::glyphIndex(char32_t ch)
{
    return FTC_CMapCache_Lookup(charmaps, &path, -1, FT_UInt32(ch));
}

int32_t FontFace::advance(char32_t ch)
{
    if (!ready)
        return 0;
    const bool kept = ch < sizeof advances / sizeof advances[0];
    if (kept && advances[ch] >= 0)
        return advances[ch];
    FT_Face face = nullptr;
    FT_Fixed units = 0;
    int32_t pixels = 0;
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
    FTC_ScalerRec scaler = scalerOf(path, charHeight26Dot6);
    FTC_SBit bitmap = nullptr;
    const auto found = held.find(ch);
    if (found != held.end()) {
        bitmap = found->second.bitmap;
    } else {
        FTC_Node node = nullptr;
        if (FTC_SBitCache_LookupScaler(bitmaps, &scaler, FT_ULong(loadFlags), glyphIndex(ch), &bitmap, &node) != 0)
            return false;
        held.emplace(ch, Held{node, bitmap});
    }
    if (bitmap->buffer) {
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
    if (FTC_Manager_LookupSize(manager, &scaler, &size) != 0)
        return false;
    FT_Face face = size->face;
    if (FT_Load_Glyph(face, glyphIndex(ch), loadFlags) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0)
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
