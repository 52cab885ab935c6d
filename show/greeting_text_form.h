// The form a greeting page text must have to be drawn whole: the one set of rules for
// the built-in texts, their generator and a greetings.txt read at run time, with the
// pages' own measure and drawing. Works on page strings (lines ended by "\n") in
// Windows-1251 or, for text beyond it, UTF-8; reports every problem, fails on none.
#pragma once
#include "imaging/image.h"
#include "imaging/text_painter.h"
#include "show/text_problem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Page layout, in pixels: the pen is the top-left of line 0's cell, lines step 30 down.
constexpr int32_t pageTextLeft = 16;
constexpr int32_t pageTextTop = 80;
constexpr int32_t pageFontHeight = 24;   // cell height
constexpr int32_t pageLineRoom = 1008;   // right of the pen on a 1024-pixel page
constexpr int32_t pageVisibleLines = 23; // tops at 80 + 30 n below 768, the view's height

// How a page's bytes are drawn: the built-in pages and any page that Windows-1251 holds
// as single bytes at the page font; every other page as UTF-8, shaped with fallback fonts.
enum class PageEncoding { windows1251, utf8 };

struct LineMeasure {
    int32_t width = 0;      // pixels
    std::u32string missing;  // characters no font here has (UTF-8 lines only)
};

// One line (no "\n") as the page would draw it.
using LineWidth = std::function<LineMeasure(std::string_view line, PageEncoding encoding)>;

// The pages' own measure (TextPainter at pageFontHeight), one painter per process.
LineMeasure pageLineWidth(std::string_view line, PageEncoding encoding);

// A page (NUL-terminated) drawn as the show draws it, at the page pen and font, into
// `image` (the 1024 x 1024 page, bottom-up): the glow text for Windows-1251, shaped for UTF-8.
void paintGreetingPage(Image& image, TextPainter& painter, const char* page, PageEncoding encoding);

struct PageProblem : TextProblem {
    int line = 0;  // from 0 within the page; -1 for the page as a whole
};

// pageNumber (from 0) only words the messages.
std::vector<PageProblem> pageFormProblems(std::string_view page, int pageNumber, const LineWidth& width,
                                          PageEncoding encoding = PageEncoding::windows1251);

// "U+13000", as a problem names a character.
std::string codePointName(char32_t ch);
