/*
 * Decides which greeting texts the show will use and reports each reader message as a problem,
 * together with what the show does meanwhile. For the built-in texts, it then measures every page
 * against the line width at the font found here. A final ok line is given only when the file's
 * texts are read without messages, or when there is no file and every built-in line fits. fontsOf
 * then names the fonts the file's pages draw with.
 */
#include "check/text_check.h"

#include "imaging/page_font.h"
#include "imaging/text_painter.h"
#include "show/chosen_greeting_texts.h"
#include "show/greeting_text_form.h"

#include <algorithm>

namespace {

// Family names of the fonts the pages draw with, the page font first.
std::string fontsOf(const ChosenGreetingTexts& texts)
{
    std::vector<std::string> families;
    TextPainter painter;
    for (int i = 0; i < greetingPageCount; ++i) {
        const std::string_view page = texts.page(i);
        // Windows-1251 pages are drawn with the page font alone, so its family goes to the front
        // once and those pages are not shaped.
        if (texts.encoding(i) == PageEncoding::windows1251) {
            if (std::find(families.begin(), families.end(), pageFontFile().family) == families.end())
                families.insert(families.begin(), pageFontFile().family);
            continue;
        }
        // Each line ended by a newline is shaped, so the painter records the fonts that cover its
        // characters.
        for (size_t start = 0, end; (end = page.find('\n', start)) != std::string_view::npos; start = end + 1)
            painter.shapeLine(page.substr(start, end - start), pageFontHeight);
    }
    for (const std::string& family : painter.unicodeFonts()) {
        if (std::find(families.begin(), families.end(), family) == families.end())
            families.push_back(family);
    }
    std::string list;
    for (const std::string& family : families)
        list += (list.empty() ? "" : ", ") + family;
    return list;
}

}  // namespace

void checkTexts(CheckReport& report)
{
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    for (const std::string& message : texts.messages())
        report.problem("texts: " + message);
    if (!texts.messages().empty() && texts.fromFile())
        report.note(std::string("texts: until ") + greetingsFileName + " is put right, the show draws its pages as " +
                    "they stand: a line too wide cut at the page's edge, a character no font has as a box, the first " +
                    std::to_string(pageVisibleLines) + " lines of a longer page");
    else if (!texts.messages().empty())
        report.note(std::string("texts: the show plays the built-in pages until ") + greetingsFileName +
                    " can be read");

    // The pages that will show, measured at the font found here: the built-in texts too
    // can be too wide for a font other than the designed one.
    bool fit = true;
    for (int i = 0; i < greetingPageCount; ++i) {
        if (texts.fromFile())
            break;  // the reader measured them already
        for (const PageProblem& p : pageFormProblems(texts.page(i), i, pageLineWidth, texts.encoding(i))) {
            report.problem("texts: built-in page " + std::to_string(i) + ", line " + std::to_string(p.line + 1) +
                           ": " + p.what);
            fit = false;
        }
    }
    if (texts.fromFile() && texts.messages().empty())
        report.ok(std::string("texts: ") + greetingsFileName + ", five pages that fit; fonts: " + fontsOf(texts));
    else if (!texts.fileFound() && fit)
        report.ok(std::string("texts: built-in (there is no ") + greetingsFileName + ")");
}
