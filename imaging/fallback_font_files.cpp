// The fallback-font questions answered from the platform's FontFileList, where no
// fontconfig answers (Windows, the browser); the platform fills it once.
#include "imaging/fallback_fonts.h"
#include "imaging/font_file_list.h"

#include <memory>

namespace {

std::unique_ptr<FontFileList>& held()
{
    static std::unique_ptr<FontFileList> list;
    return list;
}

unsigned generation = 0;

FontFileList& fonts()
{
    std::unique_ptr<FontFileList>& list = held();
    if (!list) {
        list = std::make_unique<FontFileList>();
        fillFallbackFontFiles(*list);
    }
    return *list;
}

}  // namespace

void rereadFallbackFontFiles()
{
    held().reset();
    ++generation;
}

unsigned fallbackFontGeneration()
{
    return generation;
}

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
