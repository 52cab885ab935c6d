/*
 * Tests readGreetingTextFile, which turns a greetings file's text into five pages, each with an
 * encoding, plus a list of problems; problemMessage turns each problem into text with the file
 * name and line. The caller passes the line measure, so the tests control width and missing
 * characters. tenPerByte charges 10 pixels a byte, and nothingBeyondAscii reports every non-ASCII
 * character missing. The cases cover markers and the end marker, conversion to Windows-1251, and
 * UTF-8 kept for pages that cannot convert. They also cover a byte-order mark and CRLF, each
 * problem kind with its line, and a round trip through pageAsWritten.
 */
#include "show/greeting_text_file.h"

#include "show/data/greeting_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 10 pixels a byte: a line of 101 bytes is too wide for the page, 100 just fits.
// U+10FFFD, which no font has here.
constexpr std::string_view noGlyph = "\xf4\x8f\xbf\xbd";

// The missing list is filled only on utf8 pages and holds U+10FFFD once, however often noGlyph
// appears in the line.
LineMeasure tenPerByte(std::string_view line, PageEncoding encoding) {
    LineMeasure measure{int32_t(line.size()) * 10, {}};
    if (encoding == PageEncoding::utf8 && line.find(noGlyph) != std::string_view::npos) measure.missing.push_back(0x10FFFD);
    return measure;
}

// Messages come in the order the reader reports its problems, so each case compares a whole
// ordered list.
std::vector<std::string> messages(const std::string& file) {
    std::vector<std::string> out;
    for (const TextFileProblem& p : readGreetingTextFile(file, tenPerByte).problems) {
        out.push_back(problemMessage("greetings.txt", p));
    }
    return out;
}

// Pages 1 to 4 after `page0`, one line each: file lines 2 + n(page0) onwards.
std::string fivePages(const std::string& page0, const std::string& end = "=== end\n") {
    // Pages 1 to 4 are single ASCII lines, so any problem in a case comes from page0 or from
    // `end`; passing another `end` replaces the end marker.
    std::string file = "=== page 0\n" + page0;
    for (int i = 1; i < 5; ++i) file += "=== page " + std::to_string(i) + "\nline " + std::to_string(i) + "\n";
    return file + end;
}

// count lines of one x each, used to land on either side of the 23-line page limit.
std::string lines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "x\n";
    return out;
}

// Notes before page 0 are skipped, page bodies are converted to Windows-1251, and an empty line
// inside a page comes back as a single space.
TEST(GreetingTextFile, ReadsPagesIntoWindows1251) {
    const std::string file =
        "Notes before the first page are ignored.\n"
        "=== page 0\n"
        "--- \xd0\x94\xd1\x80\xd1\x83\xd0\xb7\xd1\x8c\xd1\x8f\n"  // "Друзья"
        "\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0 \xe2\x80\x94 \xe2\x82\xac 5!\n"  // "Ёлка — € 5!"
        "\n"
        "=== page 1\n=== page 2\nA\n=== page 3\nB\n=== page 4\nC\n\n\n";  // no "=== end"
    const GreetingTextFile read = readGreetingTextFile(file, tenPerByte);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.pages.size(), 5u);
    // The converted page keeps its line breaks, and its inner empty line reads back as " \n".
    EXPECT_EQ(read.pages[0], "--- \xc4\xf0\xf3\xe7\xfc\xff\n\xa8\xeb\xea\xe0 \x97 \x88 5!\n \n");
    EXPECT_EQ(read.pages[1], "");
    EXPECT_EQ(read.pages[2], "A\n");
    // The file's last empty lines end the file, not page 4.
    EXPECT_EQ(read.pages[4], "C\n");
}

// Encoding is decided per page: page 0 keeps UTF-8 because of one character, yet its empty line
// still becomes a space.
TEST(GreetingTextFile, APageBeyondWindows1251StaysUtf8) {
    // Page 0 holds an emoji, page 1 Cyrillic only: each page goes its own way.
    const std::string page0 = "\xd0\x9f\xd1\x80\xd0\xb8 \xf0\x9f\x8e\x82\n\nJ\xc3\xb6rg\n";
    const GreetingTextFile read = readGreetingTextFile(fivePages(page0), tenPerByte);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.encodings.size(), 5u);
    EXPECT_EQ(read.encodings[0], PageEncoding::utf8);
    EXPECT_EQ(read.pages[0], "\xd0\x9f\xd1\x80\xd0\xb8 \xf0\x9f\x8e\x82\n \nJ\xc3\xb6rg\n");
    EXPECT_EQ(read.encodings[1], PageEncoding::windows1251);
    EXPECT_EQ(read.pages[1], "line 1\n");
}

// The byte-order mark is dropped and each CRLF read as LF, so the Windows-style file gives the
// same pages and raises no problem.
TEST(GreetingTextFile, WindowsEditorsBomAndCrLfReadAsPlainUtf8) {
    const std::string plain = fivePages("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n\n");
    std::string windows = "\xEF\xBB\xBF";
    for (char c : plain) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const GreetingTextFile a = readGreetingTextFile(plain, tenPerByte);
    const GreetingTextFile b = readGreetingTextFile(windows, tenPerByte);
    EXPECT_TRUE(b.problems.empty());
    EXPECT_EQ(a.pages, b.pages);
}

TEST(GreetingTextFile, EveryProblemIsOneMessageWithItsLine) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"good, with a line exactly as wide as the page", fivePages(std::string(100, 'w') + "\n"), {}},
        {"23 lines fit", fivePages(lines(23)), {}},
        {"not UTF-8 (Windows-1251 saved as is)", fivePages("ok\n\xcf\xf0\xe8\xe2\xe5\xf2\n"),
         {"greetings.txt:3: not UTF-8 text (save the file in the UTF-8 encoding)"}},
        {"an overlong UTF-8 form", fivePages("\xc0\xaf\n"),
         {"greetings.txt:2: not UTF-8 text (save the file in the UTF-8 encoding)"}},
        {"characters beyond Windows-1251", fivePages("ok\nK\xc3\xa4se, K\xc3\xa4se \xf0\x9f\x98\x80\n"), {}},
        {"a character no font has", fivePages("ok\nab \xf4\x8f\xbf\xbd\n"),
         {"greetings.txt:3: no font here has 1 character: \xf4\x8f\xbf\xbd (U+10FFFD)"}},
        {"byte 0x98 is a character's part in UTF-8 (\xe2\x80\x98)", fivePages("\xe2\x80\x98quoted\xe2\x80\x99\n"), {}},
        {"four pages", "=== page 0\na\n=== page 1\nb\n=== page 2\nc\n=== page 3\nd\n=== end\n",
         {"greetings.txt: 4 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""}},
        {"six pages", fivePages("a\n", "=== page 5\nf\n"),
         {"greetings.txt: 6 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""}},
        {"no page at all", "Just a greeting.\n",
         {"greetings.txt: 0 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""}},
        {"pages out of order", "=== page 0\na\n=== page 2\nb\n=== page 1\nc\n=== page 3\nd\n=== page 4\ne\n",
         {"greetings.txt:3: pages go in order from 0: this one must be \"=== page 1\"",
          "greetings.txt:5: pages go in order from 0: this one must be \"=== page 2\""}},
        {"a marker the reader does not know", fivePages("a\n=== Page one\n"),
         {"greetings.txt:3: a line starting with \"===\" must be \"=== page 1\" or \"=== end\""}},
        {"24 lines", fivePages(lines(24)),
         {"greetings.txt:25: page 0 has more than 23 lines; this line and those after it fall below the screen"}},
        {"a line too wide", fivePages("ok\n" + std::string(101, 'w') + "\n"),
         {"greetings.txt:3: the line is 1010 pixels wide; at most 1008 fit on the page"}},
        {"a tab", fivePages("a\tb\tc\n"), {"greetings.txt:2: a tab cannot be drawn; use spaces"}},
        {"a control character", fivePages(std::string("a\x01") + "\n"),
         {"greetings.txt:2: an invisible control character (byte 0x01) cannot be drawn"}},
        {"several problems, in file order",
         "=== page 0\n" + std::string(120, 'w') + "\n\xff\n=== page 1\n",
         {"greetings.txt: 2 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\"",
          "greetings.txt:2: the line is 1200 pixels wide; at most 1008 fit on the page",
          "greetings.txt:3: not UTF-8 text (save the file in the UTF-8 encoding)"}},
    };
    // A missing, extra or reordered message fails the case, and the case's description is printed.
    for (const Case& c : cases) {
        EXPECT_EQ(messages(c.file), c.expected) << c.what;
    }
}

// Every character beyond ASCII missing, each once, in the order of the line.
LineMeasure nothingBeyondAscii(std::string_view line, PageEncoding) {
    LineMeasure measure;
    for (size_t i = 0; i < line.size();) {
        const unsigned char lead = static_cast<unsigned char>(line[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) ch = (ch << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
        // Each code point at or above 0x80 is recorded once, in order of first appearance, and the
        // width stays zero.
        if (ch >= 0x80 && measure.missing.find(ch) == std::u32string::npos) measure.missing += ch;
        i += 1 + extra;
    }
    return measure;
}

TEST(GreetingTextFile, MissingCharactersAreOneProblemForEachScriptOfALine) {
    struct Case {
        const char* line;
        std::vector<std::string> expected;  // each problem's words, up to any advice on a font to install
    };
    // Missing characters are grouped by script in order of first appearance, each group counting
    // distinct characters only. Characters with no script, such as private-use ones, are listed
    // with their code points as well.
    const Case cases[] = {
        {"\xd7\x9e\xd7\x96\xd7\x9c \xd7\x98\xd7\x95\xd7\x91 \xd7\x95\xd7\x99\xd7\x95\xd7\x9d \xd7\x94\xd7\x95\xd7\x9c\xd7\x93\xd7\xaa "
         "\xd7\xa9\xd7\x9e\xd7\x97!",  // "מזל טוב ויום הולדת שמח!"
         {"no font here has 13 Hebrew letters: \xd7\x9e\xd7\x96\xd7\x9c\xd7\x98\xd7\x95\xd7\x91\xd7\x99\xd7\x9d\xd7\x94\xd7\x93"
          "\xd7\xaa\xd7\xa9\xd7\x97"}},
        {"\xe7\x94\x9f\xe6\x97\xa5\xe5\xbf\xab\xe4\xb9\x90\xef\xbc\x81",  // "生日快乐！"
         {"no font here has 4 Chinese characters: \xe7\x94\x9f\xe6\x97\xa5\xe5\xbf\xab\xe4\xb9\x90",
          "no font here has 1 character: \xef\xbc\x81 (U+FF01)"}},
        {"Party \xf0\x9f\x8e\x82\xf0\x9f\x8e\x89\xf0\x9f\x8e\x82",  // "🎂🎉🎂"
         {"no font here has 2 emoji: \xf0\x9f\x8e\x82\xf0\x9f\x8e\x89"}},
        {"\xd7\x93\xd7\xa0\xd7\x94 \xe6\x9d\x8e \xf0\x9f\x8e\x81 \xd7\x93",  // "דנה 李 🎁 ד": scripts in order
         {"no font here has 3 Hebrew letters: \xd7\x93\xd7\xa0\xd7\x94",
          "no font here has 1 Chinese character: \xe6\x9d\x8e", "no font here has 1 emoji: \xf0\x9f\x8e\x81"}},
        {"ab \xf4\x8f\xbf\xbd\xee\x80\x80",  // private use: no script, so the code points too
         {"no font here has 2 characters: \xf4\x8f\xbf\xbd\xee\x80\x80 (U+10FFFD U+E000)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Page 2, line 3 of the page.
        const std::string file = "=== page 0\na\n=== page 1\nb\n=== page 2\nc\nd\n" + std::string(c.line) +
                                 "\n=== page 3\ne\n=== page 4\nf\n";
        const GreetingTextFile read = readGreetingTextFile(file, nothingBeyondAscii);
        ASSERT_EQ(read.problems.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const TextFileProblem& p = read.problems[i];
            // Only the prefix is compared, since a message may go on with advice on a font to
            // install.
            EXPECT_EQ(p.what().substr(0, c.expected[i].size()), c.expected[i]);
            EXPECT_EQ(p.code, "missing-characters");
            EXPECT_EQ(p.line, 8);
            EXPECT_EQ(p.page, 2);
            EXPECT_EQ(p.pageLine, 3);
        }
    }
}

TEST(GreetingTextFile, AfterTheEndMarkerNothingIsRead) {
    // The bytes after the end marker would raise a not-UTF-8 problem and a tab problem if read;
    // none appear, and page 4 keeps only its own line.
    const GreetingTextFile read = readGreetingTextFile(fivePages("a\n", "=== end\n\xff\tnot read\n"), tenPerByte);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.pages[4], "line 4\n");
}

// The maker edits pages as written and writes them back into a file: the built-in pages
// and a page in another script, blank lines (inside and last) included, read back the same.
TEST(GreetingTextFile, PagesAsWrittenReadBackTheSame) {
    // The pages start as the built-ins, all windows1251; one utf8 page with blank lines inside and
    // at its end is swapped in.
    std::vector<std::string> pages(greetingTexts, greetingTexts + greetingPageCount);
    std::vector<PageEncoding> encodings(greetingPageCount, PageEncoding::windows1251);
    pages[3] = "\xd7\x93\xd7\xa0\xd7\x94\n \nline after a blank\n \n";  // Hebrew, blank lines
    encodings[3] = PageEncoding::utf8;
    std::string file = "a note\n";
    for (int i = 0; i < greetingPageCount; ++i) {
        // pageAsWritten must write each " \n" blank line as an empty line; the reader must turn it
        // back into " \n" for the final equality to hold.
        const std::string written = pageAsWritten(pages[size_t(i)], encodings[size_t(i)]);
        EXPECT_EQ(written.find(" \n"), std::string::npos) << "a blank line is written empty, page " << i;
        // The extra "\n" after each written page must not change what is read back, as the final
        // comparison requires.
        file += "=== page " + std::to_string(i) + "\n" + written + "\n";
    }
    file += "=== end\n";
    // A zero-width measure with nothing missing leaves only the reading and encoding to be
    // checked.
    const GreetingTextFile read = readGreetingTextFile(file, [](std::string_view, PageEncoding) {
        return LineMeasure{0, {}};
    });
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.pages, pages);
    EXPECT_EQ(read.encodings, encodings);
}

}  // namespace
