// PageFont: which font file the text pages draw with, asked once per process of
// fontconfig for the face name "Trebuchet" with our alias loaded (imaging/
// trebuchet-alias.conf, PT Sans first). Without fontconfig or any font the path is
// empty and the pages draw no glyphs.
#pragma once
#include <string>

struct FontFile {
    std::string path;    // empty when nothing matched
    int index = 0;       // face within the file
    std::string family;  // as fontconfig names the matched face
};

// The face name the pages ask for.
constexpr const char* pageFontName = "Trebuchet";

// The contents of trebuchet-alias.conf, compiled in.
extern const char* const pageFontAliasXml;

// The pages' font, resolved on the first call.
const FontFile& pageFontFile();

// What fontconfig answers for a family name, with or without our alias loaded.
FontFile matchFontFile(const char* family, bool withAlias);
