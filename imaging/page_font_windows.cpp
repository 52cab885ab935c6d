// The page font on Windows, where there is no fontconfig: "Trebuchet MS" from the
// system's font folder, the face the pages were laid out with; where it is missing, the
// PT Sans file shipped beside the program.
#include "imaging/page_font.h"
#include "imaging/windows_folders.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* trebuchetFile = "trebuc.ttf";
constexpr const char* ptSansFile = "PTS55F.ttf";

bool isFile(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FontFile fileIfPresent(const std::string& path, const char* family)
{
    FontFile found;
    if (!path.empty() && isFile(path)) {
        found.path = path;
        found.family = family;
    }
    return found;
}

FontFile ptSans()
{
    FontFile found = fileIfPresent(windowsFontFolder() + ptSansFile, "PT Sans");
    return found.path.empty() ? fileIfPresent(programFolder() + ptSansFile, "PT Sans") : found;
}

}  // namespace

FontFile matchFontFile(const char* family, bool withAlias)
{
    if (!family)
        return FontFile();
    if (std::strcmp(family, "PT Sans") == 0)
        return ptSans();
    if (std::strcmp(family, "Trebuchet") == 0 || std::strcmp(family, "Trebuchet MS") == 0) {
        FontFile found = fileIfPresent(windowsFontFolder() + trebuchetFile, "Trebuchet MS");
        if (found.path.empty() && withAlias)
            found = ptSans();
        return found;
    }
    return FontFile();
}

const FontFile& pageFontFile()
{
    static const FontFile resolved = matchFontFile(pageFontName, true);
    return resolved;
}
