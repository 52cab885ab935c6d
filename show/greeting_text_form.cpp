#include "show/greeting_text_form.h"

#include "imaging/character_script.h"
#include "imaging/fallback_fonts.h"
#include "imaging/text_painter.h"
#include "show/greeting_text_file.h"

#include <cstdio>
#include <cstring>
#include <string>

LineMeasure pageLineWidth(std::string_view line, PageEncoding encoding)
{
    if (encoding == PageEncoding::windows1251) {
        TextPainter painter;
        return {painter.lineWidth(line.data(), line.size(), pageFontHeight), {}};
    }
    // Shaping opens every font it falls back on; they stay open for the next line.
    static TextPainter shaping;
    ShapedLine shaped = shaping.shapeLine(line, pageFontHeight);
    return {shaped.width, std::move(shaped.missing)};
}

namespace {

// The lines of a page that fit on the screen; a longer page's others are left out (the
// painter would draw them below the picture, where a larger window could show them).
std::string visibleLines(const char* page)
{
    const char* end = page;
    for (int line = 0; line < pageVisibleLines; ++line) {
        const char* next = std::strchr(end, '\n');
        if (!next)
            return page;
        end = next + 1;
    }
    return std::string(page, size_t(end - page));
}

}  // namespace

void paintGreetingPage(Image& image, TextPainter& painter, const char* page, PageEncoding encoding)
{
    const Pen pen = {pageTextLeft, pageTextTop};
    const std::string visible = visibleLines(page);
    if (encoding == PageEncoding::utf8)
        painter.drawGlowUnicodeText(image, visible.c_str(), pen, pageFontHeight, pageLineRoom);
    else
        painter.drawGlowText(image, visible.c_str(), pen, pageFontHeight);
}

std::string codePointName(char32_t ch)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(ch));
    return name;
}

namespace {

std::string byteName(unsigned char byte)
{
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", byte);
    return name;
}

// Bytes the painter cannot draw as text: control codes, and in Windows-1251 0x98, which
// has no character. An empty code for a byte that can be drawn.
TextProblem undrawable(unsigned char byte, PageEncoding encoding)
{
    if (byte == '\t')
        return {"tab", {}};
    if (byte == '\r')
        return {"carriage-return", {}};
    if (byte < 0x20 || byte == 0x7F)
        return {"control-character", {{"byte", byteName(byte)}}};
    if (byte == 0x98 && encoding == PageEncoding::windows1251)
        return {"byte-0x98", {}};
    return {};
}

// One problem for each script of the characters no font has, in the order the scripts
// first appear: a whole sentence in Hebrew is one finding, not one for each letter.
std::vector<PageProblem> missingCharacters(int line, const std::u32string& missing)
{
    std::vector<PageProblem> groups;
    std::vector<int> counts;
    for (char32_t ch : missing) {
        const std::string script = scriptTagOf(ch);
        size_t g = 0;
        while (g < groups.size() && groups[g].values["script"] != script)
            ++g;
        if (g == groups.size()) {
            groups.push_back(problemAt<PageProblem>(line, "missing-characters", {{"script", script}}));
            counts.push_back(0);
        }
        std::map<std::string, std::string>& values = groups[g].values;
        values["characters"] += encodeUtf8(ch);
        values["codePoints"] += (values["codePoints"].empty() ? "" : " ") + codePointName(ch);
        if (values["advice"].empty())
            values["advice"] = fontAdviceFor(ch);
        values["count"] = std::to_string(++counts[g]);
    }
    return groups;
}

}  // namespace

std::vector<PageProblem> pageFormProblems(std::string_view page, int pageNumber, const LineWidth& width,
                                          PageEncoding encoding)
{
    std::vector<PageProblem> problems;
    int line = 0;
    size_t start = 0;
    for (size_t end; (end = page.find('\n', start)) != std::string_view::npos; start = end + 1, ++line) {
        const std::string_view text = page.substr(start, end - start);
        if (text.empty()) {
            // The painter stops at the first empty line.
            problems.push_back(problemAt<PageProblem>(line, "empty-line"));
            continue;
        }
        const size_t lineStart = problems.size();
        for (char c : text) {
            const TextProblem reason = undrawable(static_cast<unsigned char>(c), encoding);
            bool known = reason.code.empty();
            for (size_t i = lineStart; i < problems.size() && !known; ++i)
                known = problems[i].code == reason.code && problems[i].values == reason.values;
            if (!known)
                problems.push_back(problemAt<PageProblem>(line, reason.code, reason.values));
        }
        if (line == pageVisibleLines) {
            problems.push_back(problemAt<PageProblem>(line, "too-many-lines", {{"page", std::to_string(pageNumber)},
                                                                  {"lines", std::to_string(pageVisibleLines)}}));
        }
        const LineMeasure measured = width(text, encoding);
        for (PageProblem& missing : missingCharacters(line, measured.missing))
            problems.push_back(std::move(missing));
        const int32_t pixels = measured.width;
        if (pixels > pageLineRoom) {
            problems.push_back(problemAt<PageProblem>(line, "too-wide", {{"pixels", std::to_string(pixels)},
                                                            {"room", std::to_string(pageLineRoom)}}));
        }
    }
    if (start != page.size())
        problems.push_back(problemAt<PageProblem>(line, "no-line-break"));
    return problems;
}
