/*
 * Checks the five built-in greeting pages against the layout the page painter and timeline are
 * built for. measureForm counts each page's signed blocks, lines, blank lines, bytes and longest
 * line, and the test compares these with the fixed figures in pageCases. formProblems lists every
 * break of the rules: the shared pageFormProblems rules, then only Windows-1251 Russian and
 * printable ASCII bytes, no leading or trailing spaces, and blocks of a signature, message lines
 * and two blank lines. A last test breaks pages one way at a time, so that silence on the real
 * pages means something.
 */
#include "show/data/greeting_texts.h"
#include "show/greeting_text_form.h"
#include "tests/show_data/page_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// blocks counts signature lines and blankLines counts lines that are exactly one space.
struct PageForm {
    int blocks = 0;
    int lines = 0;
    int blankLines = 0;
    int bytes = 0;        // without the NUL
    int longestLine = 0;  // bytes of the line without its "\n"
};

bool operator==(const PageForm& a, const PageForm& b) {
    return a.blocks == b.blocks && a.lines == b.lines && a.blankLines == b.blankLines &&
           a.bytes == b.bytes && a.longestLine == b.longestLine;
}

std::ostream& operator<<(std::ostream& out, const PageForm& f) {
    return out << "{blocks " << f.blocks << ", lines " << f.lines << ", blank " << f.blankLines
               << ", bytes " << f.bytes << ", longest " << f.longestLine << "}";
}

// In Windows-1251 the Russian letters fill 0xC0 to 0xFF, and 0xB8 is the small yo.
bool isCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xB8; }
bool isLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Tab, carriage return, DEL and any other byte of 0x80 or above fail, so UTF-8 Cyrillic fails on
// its bytes below 0xC0.
bool isAllowedByte(unsigned char c) { return c == '\n' || (c >= 0x20 && c < 0x7F) || isCyrillic(c); }

// Widths are the width test's business; here every line fits.
LineMeasure noWidth(std::string_view, PageEncoding) { return {}; }

// A blank page line is one space, not an empty line; pageLines has already stripped the "\n".
constexpr std::string_view blank = " ";
constexpr std::string_view signaturePrefix = "--- ";

// At least one character must follow "--- ", so a bare "--- " is not a signature and cannot open a
// block.
bool isSignature(std::string_view line) {
    return line.size() > signaturePrefix.size() && line.substr(0, signaturePrefix.size()) == signaturePrefix;
}

// Every way `text` breaks the page form, empty when it has none: the rules every page
// text keeps, then the built-in texts' own layout of signed blocks (which a greeting of
// one's own need not follow). `endsWithBlankPair` is true for page 0 only.
std::vector<std::string> formProblems(std::string_view text, bool endsWithBlankPair) {
    std::vector<std::string> problems;
    // noWidth leaves line widths to the width test, so only the form rules can report here.
    for (const PageProblem& p : pageFormProblems(text, 0, noWidth)) {
        problems.push_back("line " + std::to_string(p.line) + ": " + p.what());
    }
    // The built-in texts keep to Russian, ASCII and the small yo.
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isAllowedByte(static_cast<unsigned char>(text[i]))) {
            problems.push_back("byte " + std::to_string(static_cast<unsigned char>(text[i])) + " at " +
                               std::to_string(i) + " is not Windows-1251 text");
        }
    }
    const std::vector<std::string_view> lines = pageLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::string where = "line " + std::to_string(n);
        // The one-space blank line is exempt; every other line must start and end with a
        // non-space.
        if (line != blank && !line.empty() && (line.front() == ' ' || line.back() == ' ')) {
            problems.push_back(where + " begins or ends with a space");
        }
    }

    // Blocks: a signature, message lines, then two blank lines before the next signature.
    size_t n = 0;
    // Worked trace for block1, two blanks, block2: at n=0 a signature, one message, two blanks
    // (wanted 2, since not last); at n=4 a signature, one message, zero blanks at the end (wanted
    // 0, or 2 on page 0).
    while (n < lines.size()) {
        if (!isSignature(lines[n])) {
            problems.push_back("line " + std::to_string(n) + " should open a block with \"--- \"");
            // Without a signature the rest cannot be split into blocks, so the walk stops after
            // one problem.
            break;
        }
        size_t messages = 0;
        // Message lines run until a blank or the next signature, so two blocks with nothing
        // between them count 0 blanks and fail.
        for (++n; n < lines.size() && lines[n] != blank && !isSignature(lines[n]); ++n) ++messages;
        if (messages == 0) problems.push_back("block ending at line " + std::to_string(n) + " has no message");
        size_t blanks = 0;
        for (; n < lines.size() && lines[n] == blank; ++n) ++blanks;
        const bool last = n == lines.size();
        // Only the last block's trailing blanks depend on the page: page 0 ends with a blank pair,
        // and other pages end on a message line.
        const size_t wanted = last ? (endsWithBlankPair ? 2 : 0) : 2;
        if (blanks != wanted) {
            problems.push_back(std::to_string(blanks) + " blank lines before line " + std::to_string(n) +
                               ", wanted " + std::to_string(wanted));
        }
    }
    // Empty text passes the block walk untouched, so it needs its own problem.
    if (lines.empty()) problems.push_back("no lines");
    return problems;
}

// bytes is the whole text without its NUL; lines, blanks and the longest line count only lines
// ending in "\n".
PageForm measureForm(std::string_view text) {
    PageForm form;
    form.bytes = static_cast<int>(text.size());
    for (std::string_view line : pageLines(text)) {
        ++form.lines;
        if (line == blank) ++form.blankLines;
        if (isSignature(line)) ++form.blocks;
        form.longestLine = std::max(form.longestLine, static_cast<int>(line.size()));
    }
    return form;
}

struct PageCase {
    PageForm form;
    bool endsWithBlankPair;
};

// The form every page keeps; the page painter and the timeline are laid out for it.
const PageCase pageCases[greetingPageCount] = {
    {{3, 21, 6, 709, 71}, true},
    {{4, 20, 6, 497, 75}, false},
    {{3, 21, 4, 893, 88}, false},
    {{1, 19, 0, 1350, 91}, false},
    {{1, 3, 0, 116, 74}, false},
};

// The exact form is checked before the rules, so any edit to a built-in page must update its
// pageCases figures as well.
TEST(GreetingTexts, EveryPageHasItsForm) {
    for (int page = 0; page < greetingPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_NE(greetingTexts[page], nullptr);
        const std::string_view text = greetingTexts[page];
        EXPECT_EQ(measureForm(text), pageCases[page].form);
        for (const std::string& problem : formProblems(text, pageCases[page].endsWithBlankPair)) {
            ADD_FAILURE() << problem;
        }
    }
}

TEST(GreetingTexts, PagesAreMostlyCyrillic) {
    for (int page = 0; page < greetingPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        int cyrillic = 0;
        int latin = 0;
        // Counting stops at the NUL, and no byte counts as both Cyrillic and Latin.
        for (const char* p = greetingTexts[page]; *p; ++p) {
            cyrillic += isCyrillic(static_cast<unsigned char>(*p));
            latin += isLatin(static_cast<unsigned char>(*p));
        }
        // At most one Latin letter is allowed for every nine Cyrillic bytes; for example, 90
        // Cyrillic bytes allow 10 Latin letters.
        EXPECT_GE(cyrillic, 9 * latin) << cyrillic << " Cyrillic and " << latin << " Latin letters";
    }
}

// The checker must see each fault on its own, or the page test above proves nothing.
TEST(GreetingTexts, FormCheckerRejectsBrokenPages) {
    struct Broken {
        const char* what;
        std::string text;
        bool endsWithBlankPair;
    };
    // A signature with a Windows-1251 name and one message line, which passes every rule.
    const std::string block1 = "--- \xd1\xee\xf1\xe5\xe4\xe8\nHello\n";
    const std::string block2 = "--- Team\nWorld\n";
    const Broken broken[] = {
        {"last line without a break", block1 + " \n \n--- Team\nWorld", false},
        {"empty line instead of blank", block1 + "\n \n" + block2, false},
        {"one blank line between blocks", block1 + " \n" + block2, false},
        {"three blank lines between blocks", block1 + " \n \n \n" + block2, false},
        {"no blank pair at the end of page 0", block1 + " \n \n" + block2, true},
        {"blank pair at the end of another page", block1 + " \n \n" + block2 + " \n \n", false},
        {"trailing space", block1 + " \n \n--- Team\nWorld \n", false},
        {"leading space", block1 + " \n \n--- Team\n World\n", false},
        {"carriage return", block1 + " \n \n--- Team\nWorld\r\n", false},
        {"tab", block1 + " \n \n--- Team\nWor\tld\n", false},
        {"UTF-8 instead of Windows-1251", block1 + " \n \n--- Team\n\xd0\x9f\xd1\x80\n", false},
        {"page not opened by a signature", "Hello\n" + block2, false},
        {"signature without a name", "--- \nHello\n", false},
        {"block without a message", block1 + " \n \n--- Team\n", false},
        {"nothing", "", false},
    };
    // The unbroken pages pass both ways: ending on a message for another page, and ending on a
    // blank pair for page 0.
    EXPECT_TRUE(formProblems(block1 + " \n \n" + block2, false).empty());
    EXPECT_TRUE(formProblems(block1 + " \n \n" + block2 + " \n \n", true).empty());
    for (const Broken& b : broken) {
        EXPECT_FALSE(formProblems(b.text, b.endsWithBlankPair).empty()) << b.what;
    }
}

}  // namespace
