// The fallback fonts in the browser, where there is no fontconfig and no system font
// folder: the font files the page writes into the program's file system under fonts/
// (a greeting's fallback fonts, cut to its characters), by file name.
#include "imaging/fallback_fonts.h"
#include "imaging/font_file_list.h"

namespace {

constexpr const char* folder = "fonts/";

bool fill(FontFileList& list)
{
    for (const std::string& name : fontFilesIn(folder))
        list.add(folder + name, std::string());
    return true;
}

FontFileList& fonts()
{
    static FontFileList list;
    static const bool filled = fill(list);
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

std::string fontAdviceFor(char32_t)
{
    return {};
}
