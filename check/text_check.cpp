#include "check/text_check.h"

#include "show/chosen_greeting_texts.h"
#include "show/greeting_text_form.h"

void checkTexts(CheckReport& report)
{
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    for (const std::string& message : texts.messages())
        report.problem("texts: " + message);
    if (!texts.messages().empty())
        report.note(std::string("texts: the show plays the built-in pages until ") + greetingsFileName +
                    " is put right");

    // The pages that will show, measured at the font found here: the built-in texts too
    // can be too wide for a font other than the designed one.
    bool fit = true;
    for (int i = 0; i < greetingPageCount; ++i) {
        if (texts.fromFile())
            break;  // the reader measured them already
        for (const PageProblem& p : pageFormProblems(texts.page(i), i, pageLineWidth)) {
            report.problem("texts: built-in page " + std::to_string(i) + ", line " + std::to_string(p.line + 1) +
                           ": " + p.what);
            fit = false;
        }
    }
    if (texts.fromFile())
        report.ok(std::string("texts: ") + greetingsFileName + ", five pages that fit");
    else if (!texts.fileFound() && fit)
        report.ok(std::string("texts: built-in (there is no ") + greetingsFileName + ")");
}
