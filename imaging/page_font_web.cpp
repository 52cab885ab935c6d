// The page font in the browser, where there is no fontconfig and no system font folder:
// the PT Sans file the page packs beside the music, written into the program's file
// system before the show starts. Every request for the pages' face gets it.
#include "imaging/page_font.h"

#include <sys/stat.h>

#include <cstring>

namespace {

constexpr const char* ptSansFile = "PTS55F.ttf";

FontFile ptSans()
{
    FontFile found;
    struct stat info;
    if (stat(ptSansFile, &info) == 0 && S_ISREG(info.st_mode)) {
        found.path = ptSansFile;
        found.family = "PT Sans";
    }
    return found;
}

}  // namespace

FontFile matchFontFile(const char* family, bool withAlias)
{
    if (!family)
        return FontFile();
    if (std::strcmp(family, "PT Sans") == 0)
        return ptSans();
    if (withAlias && (std::strcmp(family, "Trebuchet") == 0 || std::strcmp(family, "Trebuchet MS") == 0))
        return ptSans();
    return FontFile();
}

const FontFile& pageFontFile()
{
    static const FontFile resolved = matchFontFile(pageFontName, true);
    return resolved;
}
