#include "show/greeting_text_form.h"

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
// has no character.
std::string undrawable(unsigned char byte, PageEncoding encoding)
{
    if (byte == '\t')
        return "a tab cannot be drawn; use spaces";
    if (byte == '\r')
        return "a carriage return inside the line cannot be drawn";
    if (byte < 0x20 || byte == 0x7F)
        return "an invisible control character (byte " + byteName(byte) + ") cannot be drawn";
    if (byte == 0x98 && encoding == PageEncoding::windows1251)
        return "byte 0x98 is no character in Windows-1251";
    return {};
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
            problems.push_back({line, "an empty line ends the page here; a blank line must hold one space"});
            continue;
        }
        const size_t lineStart = problems.size();
        for (char c : text) {
            const std::string reason = undrawable(static_cast<unsigned char>(c), encoding);
            bool known = reason.empty();
            for (size_t i = lineStart; i < problems.size() && !known; ++i)
                known = problems[i].what == reason;
            if (!known)
                problems.push_back({line, reason});
        }
        if (line == pageVisibleLines) {
            problems.push_back({line, "page " + std::to_string(pageNumber) + " has more than " +
                                          std::to_string(pageVisibleLines) +
                                          " lines; this line and those after it fall below the screen"});
        }
        const LineMeasure measured = width(text, encoding);
        for (char32_t ch : measured.missing) {
            const std::string advice = fontAdviceFor(ch);
            problems.push_back({line, "no font here has \"" + encodeUtf8(ch) + "\" (" + codePointName(ch) + ")" +
                                          (advice.empty() ? std::string() : "; " + advice)});
        }
        const int32_t pixels = measured.width;
        if (pixels > pageLineRoom) {
            problems.push_back({line, "the line is " + std::to_string(pixels) + " pixels wide; at most " +
                                          std::to_string(pageLineRoom) + " fit on the page"});
        }
    }
    if (start != page.size())
        problems.push_back({line, "the last line has no line break, so it is not drawn"});
    return problems;
}
