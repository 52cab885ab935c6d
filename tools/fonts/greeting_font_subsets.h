// The fallback fonts a greeting needs, cut down to its characters with HarfBuzz's
// subsetter, for packages that carry their fonts (the Windows zip, the web page): a Chinese page adds
// kilobytes, not megabytes. The page font is not among them; it ships whole.
#pragma once
#include <string>
#include <vector>

struct FontSubset {
    std::string family;
    std::string source;  // the font file it was cut from
    std::string file;    // the subset written, in the output folder
    long bytes = 0;
};

// Writes one subset per fallback font the UTF-8 pages draw with into `folder` (which
// must exist). False, with `error` set, when a font cannot be read, cut or written, or
// its licence forbids embedding it (OS/2 fsType).
bool writeGreetingFontSubsets(const std::vector<std::string>& utf8Pages, const std::string& folder,
                              std::vector<FontSubset>& written, std::string& error);
