/*
 * Keeps an ordered list of font files whose FreeType faces are opened lazily, and finds font files
 * in a folder. add only records a path and family. font and has go through open, which opens each
 * face at most once with the shared FreeType library and fills in the colour flag and the missing
 * family. The destructor body closes every face before the library member is destroyed.
 */
#include "imaging/font_file_list.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

// Owns the FreeType handle; it is null when initialisation fails, and then open leaves every entry
// without a face.
struct FontFileList::Library {
    FT_Library library = nullptr;
    Library()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

FontFileList::FontFileList() : library(std::make_unique<Library>()) {}

FontFileList::~FontFileList()
{
    for (Entry& entry : entries)
        if (entry.face)
            FT_Done_Face(entry.face);
}

void FontFileList::add(const std::string& path, const std::string& family)
{
    Entry entry;
    entry.font.file.path = path;
    entry.font.file.family = family;
    entries.push_back(entry);
}

FontFileList::Entry& FontFileList::open(size_t i)
{
    Entry& entry = entries[i];
    if (entry.opened || !library->library)
        return entry;
    // Marked before opening, so a file that fails is tried only once and later questions get false
    // at once.
    entry.opened = true;
    if (FT_New_Face(library->library, entry.font.file.path.c_str(), 0, &entry.face) != 0) {
        entry.face = nullptr;
    } else {
        entry.font.colour = FT_HAS_COLOR(entry.face);
        // A family given to add takes precedence; the face's own name fills only an empty one.
        if (entry.font.file.family.empty() && entry.face->family_name)
            entry.font.file.family = entry.face->family_name;
    }
    return entry;
}

const FallbackFont& FontFileList::font(size_t i)
{
    return open(i).font;
}

bool FontFileList::has(size_t i, char32_t ch)
{
    // font has no such bounds check, so its callers must keep i below size().
    if (i >= entries.size())
        return false;
    const Entry& entry = open(i);
    // Glyph index 0 means the face has no glyph for the character.
    return entry.face && FT_Get_Char_Index(entry.face, FT_ULong(ch)) != 0;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<std::string> fontFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // The extension is taken after the last dot and compared in lower case, so "Arial.TTF" is kept
    // and a name without a dot is dropped.
    const auto keep = [&](const std::string& name) {
        const std::string lower = lowerCase(name);
        const size_t dot = lower.rfind('.');
        const std::string ext = dot == std::string::npos ? std::string() : lower.substr(dot);
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf")
            names.push_back(name);
    };
#ifdef _WIN32
    WIN32_FIND_DATAA found;
    // folder must end with its separator, so "C:\Fonts\" becomes the pattern "C:\Fonts\*".
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            keep(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
#else
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir))
        keep(entry->d_name);
    closedir(dir);
#endif
    // Compared in lower case, so "b.ttf" sorts before "C.ttf".
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lowerCase(a) < lowerCase(b); });
    return names;
}
