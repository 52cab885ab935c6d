/*
 * Reads the chosen greeting texts from greetings.txt, or falls back to the built-in pages, and
 * emits them with their problems and page windows as one JSON object.
 */
#include "main/greeting_pages_json.h"

#include "check/text_check.h"
#include "main/web_findings.h"
#include "main/web_json.h"
#include "show/chosen_greeting_texts.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_pages.h"
#include "show/greeting_text_file.h"

std::string greetingPagesJson()
{
    nlohmann::json pages = nlohmann::json::array();
    nlohmann::json problems = nlohmann::json::array();
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    if (texts.fileFound()) {
        // Pages past greetingPageCount are dropped. encodingsAsRead is indexed alongside
        // pagesAsRead.
        for (size_t i = 0; i < texts.pagesAsRead().size() && i < size_t(greetingPageCount); ++i)
            pages.push_back(pageAsWritten(texts.pagesAsRead()[i], texts.encodingsAsRead()[i]));
        std::vector<Finding> findings;
        for (const TextFileProblem& problem : texts.problems())
            findings.push_back(textFileFinding(problem, greetingsFileName));
        problems = findingsValue(findings);
    } else {
        // Built-in pages are all Windows-1251 and leave problems as an empty array.
        for (int i = 0; i < greetingPageCount; ++i)
            pages.push_back(pageAsWritten(greetingTexts[i], PageEncoding::windows1251));
    }
    // A file with fewer pages is padded with null up to the page count.
    while (pages.size() < size_t(greetingPageCount))
        pages.push_back(nullptr);
    nlohmann::json windows = nlohmann::json::array();
    for (const PageWindow& window : pageWindows)
        windows.push_back({window.start, window.end});
    return jsonText({{"pages", pages}, {"problems", problems}, {"windows", windows}});
}
