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
        if (texts.encoding(i) == PageEncoding::windows1251) {
            if (std::find(families.begin(), families.end(), pageFontFile().family) == families.end())
                families.insert(families.begin(), pageFontFile().family);
            continue;
        }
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

Finding textFileFinding(const TextFileProblem& problem, const char* file)
{
    FindingItem item{"texts"};
    item.file = file;
    item.fileLine = problem.line;
    item.page = problem.page;
    item.line = problem.pageLine;
    return {FindingKind::problem, std::move(item), problem.code, problem.values};
}

void checkTexts(CheckReport& report)
{
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    for (const TextFileProblem& problem : texts.problems()) {
        Finding finding = textFileFinding(problem, greetingsFileName);
        report.problem(std::move(finding.item), std::move(finding.code), std::move(finding.values));
    }
    if (!texts.problems().empty() && texts.fromFile()) {
        report.note({"texts"}, "texts-as-they-stand",
                    {{"file", greetingsFileName}, {"lines", std::to_string(pageVisibleLines)}});
    } else if (!texts.problems().empty()) {
        report.note({"texts"}, "texts-built-in-until", {{"file", greetingsFileName}});
    }

    // The pages that will show, measured at the font found here: the built-in texts too
    // can be too wide for a font other than the designed one.
    bool fit = true;
    for (int i = 0; i < greetingPageCount; ++i) {
        if (texts.fromFile())
            break;  // the reader measured them already
        for (const PageProblem& p : pageFormProblems(texts.page(i), i, pageLineWidth, texts.encoding(i))) {
            FindingItem item{"texts"};
            item.page = i;
            item.line = p.line + 1;
            report.problem(item, p.code, p.values);
            fit = false;
        }
    }
    if (texts.fromFile() && texts.problems().empty())
        report.ok({"texts"}, "texts-own", {{"file", greetingsFileName}, {"fonts", fontsOf(texts)}});
    else if (!texts.fileFound() && fit)
        report.ok({"texts"}, "texts-built-in", {{"file", greetingsFileName}});
}
