#include "imaging/text_painter.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_text_file.h"
#include "show/greeting_text_form.h"
#include "tests/show_data/page_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int32_t fontHeight = 24;  // page font: cell height in pixels
constexpr int32_t lineRoom = 1008;  // pixels right of the pen (16) on a 1024-pixel page

// Lines are never wrapped: whatever passes the right edge would be cut off.
TEST(GreetingTexts, EveryLineFitsThePage) {
    TextPainter painter;
    int32_t widest = 0;
    for (int page = 0; page < greetingPageCount; ++page) {
        int line = 0;
        for (std::string_view text : pageLines(greetingTexts[page])) {
            SCOPED_TRACE("page " + std::to_string(page) + ", line " + std::to_string(line++));
            const int32_t width = painter.lineWidth(text.data(), text.size(), fontHeight);
            EXPECT_LE(width, lineRoom);
            EXPECT_EQ(width, pageLineWidth(text, PageEncoding::windows1251).width)
                << "the form rules measure another font";
            // Shaped as Unicode, the same line keeps its width: the page font's own
            // advances, no kerning, so text beyond Windows-1251 is spaced like these.
            EXPECT_EQ(width, pageLineWidth(utf8FromWindows1251(text), PageEncoding::utf8).width);
            if (text != " ") {
                EXPECT_GT(width, 0);
            }
            widest = std::max(widest, width);
        }
    }
    // Measured: the widest line (88 characters) is 783 pixels at this font; far less
    // would mean the measure is not taken at the page font.
    EXPECT_GT(widest, lineRoom / 2);
}

}  // namespace

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A greetings.txt whose page 0 is the one line, file line 2.
std::vector<std::string> problemsOf(const std::string& line)
{
    std::string file = "=== page 0\n" + line + "\n";
    for (int i = 1; i < 5; ++i)
        file += "=== page " + std::to_string(i) + "\nx\n";
    std::vector<std::string> out;
    for (const TextFileProblem& p : readGreetingTextFile(file, pageLineWidth).problems)
        out.push_back(problemMessage("greetings.txt", p));
    return out;
}

TEST(GreetingTextsOfOnesOwn, LinesAreMeasuredAsShapedWithTheirFonts)
{
    const std::string tooWide = "greetings.txt:2: the line is ";
    const std::string room = " pixels wide; at most 1008 fit on the page";
    struct Case {
        const char* what;
        std::string line;
        std::string problem;  // a prefix and a suffix of the only message; empty when none
    };
    const Case cases[] = {
        {"45 Latin letters fit", repeated("o", 45) + " \xc3\xb6", ""},
        {"as many emoji are too wide only when drawn", repeated("\xf0\x9f\x8e\x82", 45), tooWide},
        {"65 Chinese characters", repeated("\xe7\x94\x9f", 65), tooWide},
        {"a right-to-left line too wide", repeated("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ", 40), tooWide},
        {"a character no font has", "ab \xf4\x8f\xbf\xbd", "greetings.txt:2: no font here has 1 character: \xf4\x8f\xbf\xbd (U+10FFFD)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = problemsOf(c.line);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].substr(0, c.problem.size()), c.problem);
        if (c.problem == tooWide) {
            ASSERT_GT(problems[0].size(), tooWide.size() + room.size());
            EXPECT_EQ(problems[0].substr(problems[0].size() - room.size()), room);
            EXPECT_GT(std::stoi(problems[0].substr(tooWide.size())), 1008);
        }
    }
}

}  // namespace
