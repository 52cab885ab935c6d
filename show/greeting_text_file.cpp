/*
 * Parses the greetings.txt format into per-page strings and reports its problems with their file
 * line numbers. readGreetingTextFile splits the input at newlines, treats lines starting with
 * "===" as page or end markers, and decodes each text line strictly as UTF-8. It keeps each page
 * twice, as Windows-1251 and as UTF-8, until a character outside Windows-1251 makes the UTF-8 copy
 * the one used. Each page is then checked by pageFormProblems, whose page-relative line indices
 * map back to file lines through Page.fileLines. pageAsWritten and the encoding helpers go the
 * other way, from a stored page to editable UTF-8.
 */
#include "show/greeting_text_file.h"

#include "imaging/windows_1251.h"

#include <algorithm>

namespace {

constexpr int pagesWanted = 5;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool decodeUtf8(std::string_view text, std::u32string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t ch = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            ch = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1, ch = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2, ch = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3, ch = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead needs extra bytes after it: with 2 bytes left and extra 2, size - i = 2 <= 2
        // fails, so a sequence cut off at the line's end is rejected, not read past.
        if (text.size() - i <= size_t(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            ch = (ch << 6) | (next & 0x3F);
        }
        // least catches the overlong forms the lead ranges let through, e.g. E0 80 80 decodes to
        // 0, below 0x800; ED A0 80 decodes to the surrogate 0xD800.
        if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            return false;
        out.push_back(ch);
        i += 1 + extra;
    }
    return true;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

struct Page {
    std::string text;      // Windows-1251 while every line so far is
    std::string unicode;   // the same lines in UTF-8
    // Set once any character has no Windows-1251 byte; the page is then returned and checked as
    // UTF-8.
    bool beyond1251 = false;
    std::vector<int> fileLines;     // of each text line
    std::vector<bool> emptyInFile;  // each text line: empty in the file, a blank " " here
};

// "page N" -> N; -1 for anything else.
long pageMarkerNumber(std::string_view marker)
{
    if (!startsWith(marker, "page "))
        return -1;
    const std::string_view digits = trimmed(marker.substr(5));
    // Six digits keep the number below one million, so the long cannot overflow; "page 1234567" is
    // a bad marker.
    if (digits.empty() || digits.size() > 6)
        return -1;
    long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

GreetingTextFile readGreetingTextFile(std::string_view utf8, const LineWidth& width)
{
    GreetingTextFile result;
    std::vector<Page> pages;
    std::vector<TextFileProblem> problems;
    bool ended = false;
    // Editors on Windows add a byte-order mark and end lines with CR LF.
    if (startsWith(utf8, "\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    std::u32string characters;
    int number = 0;
    for (size_t start = 0; start < utf8.size() && !ended;) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        std::string_view raw = utf8.substr(start, end - start);
        // A last line with no newline still counts: end becomes utf8.size(), and start moves past
        // it, ending the loop.
        start = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        if (startsWith(raw, "===")) {
            const std::string_view marker = trimmed(raw.substr(3));
            if (marker == "end") {
                ended = true;
                continue;
            }
            const long page = pageMarkerNumber(marker);
            // Pages are numbered from 0 in order, so after two pages "=== page 3" reports
            // page-order expecting 2, yet still opens a page.
            const std::string expected = std::to_string(pages.size());
            // A bad marker opens no page; the lines after it join the previous page, or are notes
            // if there is none.
            if (page < 0) {
                problems.push_back(problemAt<TextFileProblem>(number, "page-marker", {{"expected", expected}}));
                continue;
            }
            if (size_t(page) != pages.size())
                problems.push_back(problemAt<TextFileProblem>(number, "page-order", {{"expected", expected}}));
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;  // notes before the first page

        Page& page = pages.back();
        page.fileLines.push_back(number);
        // Kept for each text line, so that trailing empty lines can be dropped below and so that
        // problems can name their file lines.
        page.emptyInFile.push_back(raw.empty());
        if (!decodeUtf8(raw, characters)) {
            TextFileProblem problem = problemAt<TextFileProblem>(number, "not-utf8");
            problem.page = int(pages.size()) - 1;
            problem.pageLine = int(page.fileLines.size());
            problems.push_back(std::move(problem));
            // An undecodable line still takes one blank line, so the page's line indices keep
            // matching fileLines.
            page.text += " \n";
            page.unicode += " \n";
            continue;
        }
        std::string line;
        for (char32_t ch : characters) {
            // Characters with no Windows-1251 byte are left out of text but stay in unicode.
            const int byte = encodeWindows1251(ch);
            if (byte >= 0)
                line += char(byte);
            else
                page.beyond1251 = true;
        }
        // An empty line becomes " " in both copies, because the painter stops at the first empty
        // line.
        page.text += (line.empty() ? std::string(" ") : line) + "\n";
        page.unicode += (raw.empty() ? std::string(" ") : std::string(raw)) + "\n";
    }
    // Without "=== end" the file's last empty lines are the end of the file, not page text.
    if (!ended && !pages.empty()) {
        Page& last = pages.back();
        while (!last.emptyInFile.empty() && last.emptyInFile.back()) {
            // Each dropped line is exactly " \n" in both copies, since emptyInFile is true only
            // for an empty raw line, which always decodes and is stored that way.
            last.text.resize(last.text.size() - 2);  // its " \n"
            last.unicode.resize(last.unicode.size() - 2);
            last.fileLines.pop_back();
            last.emptyInFile.pop_back();
        }
    }

    if (pages.size() != size_t(pagesWanted)) {
        problems.push_back(problemAt<TextFileProblem>(0, "page-count", {{"pages", std::to_string(pages.size())},
                                                         {"wanted", std::to_string(pagesWanted)},
                                                         {"last", std::to_string(pagesWanted - 1)}}));
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageEncoding encoding = pages[i].beyond1251 ? PageEncoding::utf8 : PageEncoding::windows1251;
        const std::string& text = pages[i].beyond1251 ? pages[i].unicode : pages[i].text;
        for (PageProblem& p : pageFormProblems(text, int(i), width, encoding)) {
            const bool inPage = p.line >= 0 && size_t(p.line) < pages[i].fileLines.size();
            TextFileProblem problem = problemAt<TextFileProblem>(inPage ? pages[i].fileLines[p.line] : 0,
                                                                 std::move(p.code), std::move(p.values));
            if (inPage) {
                problem.page = int(i);
                problem.pageLine = p.line + 1;
            }
            problems.push_back(std::move(problem));
        }
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const TextFileProblem& a, const TextFileProblem& b) { return a.line < b.line; });

    result.problems = std::move(problems);
    for (Page& page : pages) {
        result.pages.push_back(std::move(page.beyond1251 ? page.unicode : page.text));
        result.encodings.push_back(page.beyond1251 ? PageEncoding::utf8 : PageEncoding::windows1251);
    }
    return result;
}

// E.g. U+044F is below 0x800, so it gives 0xC0 | 0x11 = 0xD1, then 0x80 | 0x0F = 0x8F.
std::string encodeUtf8(char32_t ch)
{
    std::string out;
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3F));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string utf8FromWindows1251(std::string_view bytes)
{
    std::string out;
    for (char c : bytes)
        out += encodeUtf8(decodeWindows1251(static_cast<unsigned char>(c)));
    return out;
}

// Each " " line becomes empty again and the last newline is dropped, e.g. "Hi\n \nBye\n" gives
// "Hi\n\nBye".
std::string pageAsWritten(std::string_view page, PageEncoding encoding)
{
    const std::string utf8 = encoding == PageEncoding::windows1251 ? utf8FromWindows1251(page) : std::string(page);
    std::string written;
    for (size_t start = 0; start < utf8.size();) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        const std::string_view line = std::string_view(utf8).substr(start, end - start);
        if (start > 0)
            written += '\n';
        if (line != " ")
            written += line;
        start = end + 1;
    }
    return written;
}

std::string problemMessage(const char* name, const TextFileProblem& problem)
{
    if (problem.line <= 0)
        return std::string(name) + ": " + problem.what();
    return std::string(name) + ":" + std::to_string(problem.line) + ": " + problem.what();
}
