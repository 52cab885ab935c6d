// The maker page's font cutter, a program of its own so that the player (which never cuts
// fonts) does not carry HarfBuzz's subsetter: run in a folder holding greetings.txt, the
// page font and fonts/, it cuts those fonts to the characters the pages draw with them,
// with the code of greeting-fonts.
#include "main/web_json.h"
#include "show/chosen_greeting_texts.h"
#include "tools/fonts/greeting_font_subsets.h"

#include <string>
#include <vector>

namespace {

// What the last call returned; the page copies it at once.
std::string answer;

}  // namespace

// The fonts under fonts/ that the UTF-8 pages of greetings.txt draw with, cut to their
// characters into `folder` (which must exist), as JSON: {"fonts": [{"family", "file",
// "bytes"}], "error": what went wrong or ""}. No greetings.txt, or pages that need no
// fallback font: no fonts.
extern "C" const char* intro_font_subsets(const char* folder)
{
    std::vector<std::string> pages;
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    for (size_t i = 0; i < texts.pagesAsRead().size(); ++i)
        if (texts.encodingsAsRead()[i] == PageEncoding::utf8)
            pages.push_back(texts.pagesAsRead()[i]);
    std::vector<FontSubset> written;
    std::string error;
    if (!pages.empty())
        writeGreetingFontSubsets(pages, folder, written, error);
    nlohmann::json fonts = nlohmann::json::array();
    for (const FontSubset& font : written)
        fonts.push_back({{"family", font.family}, {"file", font.file}, {"bytes", font.bytes}});
    answer = jsonText({{"fonts", fonts}, {"error", error}});
    return answer.c_str();
}

