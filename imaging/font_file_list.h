// FontFileList: fallback fonts where no fontconfig answers (Windows, the browser): font
// files in an order of preference, each opened with FreeType on the first question, which
// then says which characters it has. A file that cannot be opened has none.
#pragma once
#include "imaging/fallback_fonts.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

class FontFileList {
public:
    // family may be empty: the font's own name is taken when it is opened.
    void add(const std::string& path, const std::string& family);
    size_t size() const { return entries.size(); }
    const FallbackFont& font(size_t i);
    bool has(size_t i, char32_t ch);

    FontFileList();
    ~FontFileList();
    FontFileList(const FontFileList&) = delete;
    FontFileList& operator=(const FontFileList&) = delete;

private:
    struct Entry {
        FallbackFont font;
        bool opened = false;
        FT_FaceRec_* face = nullptr;  // null when it has nothing to draw with
    };
    Entry& open(size_t i);
    struct Library;
    std::unique_ptr<Library> library;
    std::vector<Entry> entries;
};

// Forgets the fallback fonts read so far; the next question reads the platform's folders
// again (the maker's page puts fonts under fonts/ while the program runs).
void rereadFallbackFontFiles();

// The font files in a folder (".ttf", ".ttc", ".otf", any case), sorted by lower-case
// name; empty when it cannot be read. folder ends with its separator.
std::vector<std::string> fontFilesIn(const std::string& folder);

std::string lowerCase(std::string text);

// The platform's fallback fonts in their order (fallback_fonts_windows.cpp,
// fallback_fonts_web.cpp); called once, the first time a fallback font is asked for.
void fillFallbackFontFiles(FontFileList& list);
