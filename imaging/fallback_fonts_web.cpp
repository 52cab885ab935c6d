// The fallback fonts in the browser, where there is no fontconfig and no system font
// folder: the font files the page writes into the program's file system under fonts/
// (a greeting's fallback fonts, cut to its characters, or fonts the giver adds in the
// maker), by file name; then those the maker carries under fonts/carried/, so that a
// font the giver adds comes first.
#include "imaging/fallback_fonts.h"
#include "imaging/font_file_list.h"

namespace {

constexpr const char* folders[] = {"fonts/", "fonts/carried/"};

}  // namespace

void fillFallbackFontFiles(FontFileList& list)
{
    for (const std::string folder : folders)
        for (const std::string& name : fontFilesIn(folder))
            list.add(folder + name, std::string());
}

std::string fontAdviceFor(char32_t)
{
    return {};
}
