// Whether a file the owner brings as a font is one: FreeType opens every face in it, and
// its licence (the OS/2 table's fsType) lets a greeting carry it. For the maker's page
// and the font cutter; reads the file, never changes it. Never throws.
#pragma once
#include <string>

enum class FontFileVerdict {
    font,        // opens, and may be carried in a greeting
    notAFont,    // FreeType cannot open it (or a face of it)
    restricted,  // its licence forbids embedding it in a document
};

FontFileVerdict checkFontFile(const std::string& path);
