#include "imaging/font_file_check.h"


#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

struct Library {
    FT_Library library = nullptr;
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};
struct Face {
    FT_Face face = nullptr;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

// OpenType's fsType: "restricted license embedding" alone forbids it; a font that also
// sets a less restrictive bit (older fonts may set several) allows that one. A font
// that allows only its bitmaps to be embedded forbids carrying its outlines.
bool embeddingForbidden(FT_Face face)
{
    const FT_UShort flags = FT_Get_FSType_Flags(face);
    const bool restricted = (flags & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING) &&
                            !(flags & (FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING | FT_FSTYPE_EDITABLE_EMBEDDING));
    const bool bitmapsOnly = (flags & FT_FSTYPE_BITMAP_EMBEDDING_ONLY) && FT_IS_SCALABLE(face);
    return restricted || bitmapsOnly;
}

}  // namespace

FontFileVerdict checkFontFile(const std::string& path)
{
    Library freetype;
    if (FT_Init_FreeType(&freetype.library) != 0)
        return FontFileVerdict::notAFont;
    long faces = 1;
    for (long i = 0; i < faces; ++i) {
        Face face;
        if (FT_New_Face(freetype.library, path.c_str(), i, &face.face) != 0)
            return FontFileVerdict::notAFont;
        faces = face.face->num_faces;
        if (embeddingForbidden(face.face))
            return FontFileVerdict::restricted;
    }
    return FontFileVerdict::font;
}
