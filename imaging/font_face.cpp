#include "imaging/font_face.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

namespace {
// Larger requests are not text pages; refusing them keeps FreeType's work bounded.
constexpr int32_t maxCellHeight = 4096;
}  // namespace

FontFace::FontFace(const std::string& path, int faceIndex, int32_t cellHeight)
{
    if (path.empty() || cellHeight == 0 || cellHeight > maxCellHeight || cellHeight < -maxCellHeight)
        return;
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return;
    }
    FT_Face opened = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &opened) != 0 || !FT_IS_SCALABLE(opened)) {
        if (opened)
            FT_Done_Face(opened);
        return;
    }
    const double unitsPerEm = opened->units_per_EM;
    double ascent = opened->ascender;
    double cell = double(opened->ascender) - opened->descender;
    if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(opened, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            cell = double(os2->usWinAscent) + os2->usWinDescent;
        }
    }
    if (unitsPerEm <= 0 || cell <= 0) {
        FT_Done_Face(opened);
        return;
    }
    pixelsPerUnit = cellHeight > 0 ? cellHeight / cell : -cellHeight / unitsPerEm;
    const FT_F26Dot6 ppem26Dot6 = FT_F26Dot6(std::lround(pixelsPerUnit * unitsPerEm * 64.0));
    if (ppem26Dot6 <= 0 || FT_Set_Char_Size(opened, 0, ppem26Dot6, 72, 72) != 0) {
        FT_Done_Face(opened);
        return;
    }
    baselinePixels = int32_t(std::lround(ascent * pixelsPerUnit));
    face = opened;
}

FontFace::~FontFace()
{
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

int32_t FontFace::advance(char32_t ch) const
{
    if (!face)
        return 0;
    FT_Fixed units = 0;
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, ch), FT_LOAD_NO_SCALE, &units) != 0)
        return 0;
    return int32_t(std::lround(double(units) * pixelsPerUnit));
}

bool FontFace::render(char32_t ch, GlyphBitmap& glyph)
{
    if (!face)
        return false;
    // Light hinting snaps only vertically, so shapes keep the unhinted widths that the
    // rounded advances come from.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0)
        return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0 || bitmap.pitch <= 0)
        return false;
    glyph.buffer = bitmap.buffer;
    glyph.width = int32_t(bitmap.width);
    glyph.rows = int32_t(bitmap.rows);
    glyph.pitch = bitmap.pitch;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    return true;
}
