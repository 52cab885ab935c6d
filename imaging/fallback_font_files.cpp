// The fallback-font questions answered from the platform's FontFileList, where no
// fontconfig answers (Windows, the browser); the platform fills it once.
#include "imaging/fallback_fonts.h"
#include "imaging/font_file_list.h"

namespace {

FontFileList& fonts()
{
    static FontFileList list;
    static const bool filled = (fillFallbackFontFiles(list), true);
    (void)filled;
    return list;
}

}  // namespace

size_t fallbackFontCount()
{
    return fonts().size();
}

const FallbackFont& fallbackFont(size_t i)
{
    return fonts().font(i);
}

bool fallbackFontHas(size_t i, char32_t ch)
{
    return fonts().has(i, ch);
}
