// greeting-fonts GREETINGS_TXT FOLDER: the fallback fonts a greetings.txt draws with, cut
// down to its characters, written into FOLDER (created), one line per font on stdout.
// Exit 1 when the file cannot be used (its problems on stderr, as the show says them) or
// a font cannot be written.
#include "show/greeting_text_file.h"
#include "show/greeting_text_form.h"
#include "tools/fonts/greeting_font_subsets.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: greeting-fonts GREETINGS_TXT FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    const GreetingTextFile read = readGreetingTextFile(text.str(), pageLineWidth);
    for (const TextFileProblem& problem : read.problems)
        std::fprintf(stderr, "%s\n", problemMessage(argv[1], problem).c_str());
    if (!read.problems.empty())
        return 1;
    std::vector<std::string> unicodePages;
    for (size_t i = 0; i < read.pages.size(); ++i) {
        if (read.encodings[i] == PageEncoding::utf8)
            unicodePages.push_back(read.pages[i]);
    }
    if (mkdir(argv[2], 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "%s: cannot be made\n", argv[2]);
        return 1;
    }
    std::vector<FontSubset> written;
    std::string error;
    if (!writeGreetingFontSubsets(unicodePages, argv[2], written, error)) {
        std::fprintf(stderr, "greeting-fonts: %s\n", error.c_str());
        return 1;
    }
    for (const FontSubset& font : written)
        std::printf("%s: %s, %ld bytes (from %s)\n", font.file.c_str(), font.family.c_str(), font.bytes,
                    font.source.c_str());
    return 0;
}
