// The fallback fonts on Windows, where there is no fontconfig: first the faces Windows
// ships for emoji and for the scripts Trebuchet lacks, from its font folder, in the order
// below; then fonts beside the program (a package's own, under fonts\); then every other
// font in the font folder, by file name.
#include "imaging/fallback_fonts.h"
#include "imaging/font_file_list.h"
#include "imaging/windows_folders.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// File and family. Segoe UI Emoji first, so that emoji come in colour.
struct Known {
    const char* file;
    const char* family;
};
constexpr Known knownFonts[] = {
    {"seguiemj.ttf", "Segoe UI Emoji"},    {"segoeui.ttf", "Segoe UI"},       {"arial.ttf", "Arial"},
    {"tahoma.ttf", "Tahoma"},              {"nirmala.ttf", "Nirmala UI"},     {"mangal.ttf", "Mangal"},
    {"leelawui.ttf", "Leelawadee UI"},     {"msyh.ttc", "Microsoft YaHei"},   {"simsun.ttc", "SimSun"},
    {"yugothm.ttc", "Yu Gothic"},          {"meiryo.ttc", "Meiryo"},          {"msgothic.ttc", "MS Gothic"},
    {"malgun.ttf", "Malgun Gothic"},       {"seguisym.ttf", "Segoe UI Symbol"},
};

bool within(char32_t ch, char32_t first, char32_t last)
{
    return ch >= first && ch <= last;
}

}  // namespace

void fillFallbackFontFiles(FontFileList& list)
{
    const std::string system = windowsFontFolder();
    std::vector<std::string> systemFiles = fontFilesIn(system);
    for (const Known& known : knownFonts) {
        const auto at = std::find_if(systemFiles.begin(), systemFiles.end(),
                                     [&](const std::string& name) { return lowerCase(name) == known.file; });
        if (at == systemFiles.end())
            continue;
        list.add(system + *at, known.family);
        systemFiles.erase(at);
    }
    const std::string folder = programFolder();
    const std::string own = folder.empty() ? folder : folder + "fonts\\";
    for (const std::string& name : fontFilesIn(own))
        list.add(own + name, std::string());
    for (const std::string& name : systemFiles)
        list.add(system + name, std::string());
}

std::string fontAdviceFor(char32_t ch)
{
    if (within(ch, 0x1F000, 0x1FAFF) || within(ch, 0x2E80, 0x9FFF) || within(ch, 0xAC00, 0xD7AF))
        return "Windows installs the fonts of a language added in its settings; or put a font in the program's fonts folder";
    return {};
}
