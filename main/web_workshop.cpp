// The maker page's calls into the program started with --workshop: the same checks as
// intro-check, the texts as greetings.txt holds them, and stills of the show at any
// time, prepared again whenever the page has changed the files. The page decides only
// where a finding is shown; every rule stays here.
#include "check/check_report.h"
#include "check/font_check.h"
#include "check/music_check.h"
#include "check/picture_check.h"
#include "check/text_check.h"
#include "imaging/font_file_check.h"
#include "imaging/font_file_list.h"
#include "imaging/page_font.h"
#include "main/web_json.h"
#include "main/web_still.h"
#include "platform/brought_music.h"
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

// part: "music", "photos" or "texts" (with the page font); the report's lines, one a line,
// each starting with its mark as intro-check prints it.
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
    answer.clear();
    for (const std::string& line : report.lines())
        answer += line + "\n";
    return answer.c_str();
}

// The five pages to edit, as JSON: {"pages": [five texts, null for a page the file lacks],
// "problems": [the file's problems], "windows": [[start, end] seconds of each page]}.
// From greetings.txt in the working directory as it stands, problems or not, else the
// built-in pages.
extern "C" const char* intro_greeting_pages()
{
    std::vector<std::string> pages;
    std::vector<std::string> problems;
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    if (texts.fileFound()) {
        for (size_t i = 0; i < texts.pagesAsRead().size() && i < size_t(greetingPageCount); ++i)
            pages.push_back(jsonString(pageAsWritten(texts.pagesAsRead()[i], texts.encodingsAsRead()[i])));
        for (const std::string& message : texts.messages())
            problems.push_back(jsonString(message));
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
    out << "],\"problems\":[";
    for (size_t i = 0; i < problems.size(); ++i)
        out << (i ? "," : "") << problems[i];
    out << "],\"windows\":[";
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

// A music file the owner brought, at `path` (under its own name), as JSON: {"saveAs": the
// name the show takes it by, or "" when it is no music the show plays, "reason": why
// not, "start", "end": the bytes to save, an MP3 without its tags}.
extern "C" const char* intro_brought_music(const char* path)
{
    const sound::BroughtMusic music = sound::readBroughtMusic(path);
    std::ostringstream out;
    out << "{\"saveAs\":" << jsonString(music.saveAs) << ",\"reason\":" << jsonString(music.reason)
        << ",\"start\":" << music.audio.start << ",\"end\":" << music.audio.end << "}";
    answer = out.str();
    return answer.c_str();
}

// A font file the owner brought, at `path`: "font", "not a font" (FreeType cannot open
// it) or "restricted" (its licence forbids embedding it).
extern "C" const char* intro_font_file(const char* path)
{
    switch (checkFontFile(path)) {
    case FontFileVerdict::font:
        return "font";
    case FontFileVerdict::restricted:
        return "restricted";
    case FontFileVerdict::notAFont:
        break;
    }
    return "not a font";
}
