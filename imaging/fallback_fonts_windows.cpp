// The fallback fonts on Windows, where there is no fontconfig: first the faces Windows
// ships for emoji and for the scripts Trebuchet lacks, from its font folder, in the order
// below; then fonts beside the program (a package's own, under fonts\); then every other
// font in the font folder, by file name. Which characters a font has, FreeType says, the
// font opened on the first question.
#include "imaging/fallback_fonts.h"

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <memory>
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

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string fontFolder()
{
    char windows[MAX_PATH];
    UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    return std::string(windows, length) + "\\Fonts\\";
}

std::string programFontFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1) + "fonts\\";
}

// Font files in a folder, by lower-case name.
std::vector<std::string> fontFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string name = lower(found.cFileName);
        const size_t dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

struct Entry {
    FallbackFont font;
    bool opened = false;
    FT_Face face = nullptr;  // null when it cannot be opened: it has nothing
};

struct Fonts {
    FT_Library library = nullptr;
    std::vector<Entry> entries;

    Fonts()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
        const std::string system = fontFolder();
        std::vector<std::string> systemFiles = fontFilesIn(system);
        const auto add = [&](const std::string& path, const std::string& family) {
            Entry entry;
            entry.font.file.path = path;
            entry.font.file.family = family;
            entries.push_back(entry);
        };
        for (const Known& known : knownFonts) {
            const auto at = std::find(systemFiles.begin(), systemFiles.end(), known.file);
            if (at == systemFiles.end())
                continue;
            add(system + known.file, known.family);
            systemFiles.erase(at);
        }
        const std::string own = programFontFolder();
        for (const std::string& name : fontFilesIn(own))
            add(own + name, std::string());
        for (const std::string& name : systemFiles)
            add(system + name, std::string());
    }

    ~Fonts()
    {
        for (Entry& entry : entries)
            if (entry.face)
                FT_Done_Face(entry.face);
        if (library)
            FT_Done_FreeType(library);
    }

    Entry& open(size_t i)
    {
        Entry& entry = entries[i];
        if (!entry.opened && library) {
            entry.opened = true;
            if (FT_New_Face(library, entry.font.file.path.c_str(), 0, &entry.face) != 0) {
                entry.face = nullptr;
            } else if (FT_HAS_COLOR(entry.face) && !FT_IS_SCALABLE(entry.face)) {
                // Colour bitmaps (CBDT, sbix) are PNG, which this build's FreeType does not
                // read; such a font would draw nothing. Segoe UI Emoji's layers need no PNG.
                FT_Done_Face(entry.face);
                entry.face = nullptr;
            } else {
                entry.font.colour = FT_HAS_COLOR(entry.face);
                if (entry.font.file.family.empty() && entry.face->family_name)
                    entry.font.file.family = entry.face->family_name;
            }
        }
        return entry;
    }
};

Fonts& fonts()
{
    static Fonts all;
    return all;
}

bool within(char32_t ch, char32_t first, char32_t last)
{
    return ch >= first && ch <= last;
}

}  // namespace

size_t fallbackFontCount()
{
    return fonts().entries.size();
}

const FallbackFont& fallbackFont(size_t i)
{
    // Opened first, so that its colour and family are known.
    return fonts().open(i).font;
}

bool fallbackFontHas(size_t i, char32_t ch)
{
    if (i >= fonts().entries.size())
        return false;
    const Entry& entry = fonts().open(i);
    return entry.face && FT_Get_Char_Index(entry.face, FT_ULong(ch)) != 0;
}

std::string fontAdviceFor(char32_t ch)
{
    if (within(ch, 0x1F000, 0x1FAFF) || within(ch, 0x2E80, 0x9FFF) || within(ch, 0xAC00, 0xD7AF))
        return "Windows installs the fonts of a language added in its settings; or put a font in the program's fonts folder";
    return {};
}
