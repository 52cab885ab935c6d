// The form a greeting page text must have to be drawn whole: the one set of rules for
// the built-in texts, their generator and a greetings.txt read at run time. Works on
// Windows-1251 page strings (lines ended by "\n"); reports every problem, fails on none.
#pragma once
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

// Width in pixels of one line (Windows-1251 bytes, no "\n") at the page font.
using LineWidth = std::function<int32_t(std::string_view line)>;

// The page font's own measure (TextPainter::lineWidth at pageFontHeight).
int32_t pageLineWidth(std::string_view line);

struct PageProblem {
    int line;          // from 0 within the page; -1 for the page as a whole
    std::string what;  // plain words, for whoever writes the texts
};

// pageNumber (from 0) only words the messages.
std::vector<PageProblem> pageFormProblems(std::string_view page, int pageNumber, const LineWidth& width);
