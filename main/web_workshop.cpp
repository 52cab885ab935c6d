// The maker page's calls into the program started with --workshop: the same checks as
// intro-check, the texts as greetings.txt holds them, and stills of the show at any
// time, prepared again whenever the page has changed the files. The page decides only
// where a finding is shown; every rule stays here.
#include "check/check_report.h"
#include "check/font_check.h"
#include "check/music_check.h"
#include "check/picture_check.h"
#include "check/text_check.h"
#include "imaging/font_file_list.h"
#include "imaging/page_font.h"
#include "main/web_findings.h"
#include "main/web_json.h"
#include "main/web_still.h"
#include "shell/show_hooks.h"
#include "show/chosen_greeting_texts.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_pages.h"
#include "show/greeting_text_file.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the last call returned; the page copies it at once.
std::string answer;

}  // namespace

// part: "music", "photos" or "texts" (with the page font); the report's findings as data
// (main/web_findings.h).
extern "C" const char* intro_check(const char* part)
{
    CheckReport report;
    if (std::strcmp(part, "music") == 0) {
        checkChosenMusic(report);
    } else if (std::strcmp(part, "photos") == 0) {
        checkPhotos(report);
    } else if (std::strcmp(part, "texts") == 0) {
        rereadFallbackFontFiles();
        checkTexts(report);
        checkPageFont(report, pageFontFile());
    }
    answer = findingsJson(report.findings());
    return answer.c_str();
}

// The five pages to edit, as JSON: {"pages": [five texts, null for a page the file lacks],
// "problems": [the file's problems as findings], "windows": [[start, end] seconds of each page]}.
// From greetings.txt in the working directory as it stands, problems or not, else the
// built-in pages.
extern "C" const char* intro_greeting_pages()
{
    std::vector<std::string> pages;
    std::vector<Finding> problems;
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    if (texts.fileFound()) {
        for (size_t i = 0; i < texts.pagesAsRead().size() && i < size_t(greetingPageCount); ++i)
            pages.push_back(jsonString(pageAsWritten(texts.pagesAsRead()[i], texts.encodingsAsRead()[i])));
        for (const TextFileProblem& problem : texts.problems())
            problems.push_back(textFileFinding(problem, greetingsFileName));
    } else {
        for (int i = 0; i < greetingPageCount; ++i)
            pages.push_back(jsonString(pageAsWritten(greetingTexts[i], PageEncoding::windows1251)));
    }
    while (pages.size() < size_t(greetingPageCount))
        pages.push_back("null");
    std::ostringstream out;
    out << "{\"pages\":[";
    for (size_t i = 0; i < pages.size(); ++i)
        out << (i ? "," : "") << pages[i];
    out << "],\"problems\":" << findingsJson(problems) << ",\"windows\":[";
    for (int i = 0; i < greetingPageCount; ++i)
        out << (i ? "," : "") << "[" << pageWindows[i].start << "," << pageWindows[i].end << "]";
    out << "]}";
    answer = out.str();
    return answer.c_str();
}

// The files have changed: every picture, page and font read again, as at the start.
extern "C" void intro_prepare_again()
{
    rereadFallbackFontFiles();
    showHooks.prepareShow();
}

// The still at `seconds` in the canvas.
extern "C" void intro_still(double seconds)
{
    drawStill(seconds);
}
