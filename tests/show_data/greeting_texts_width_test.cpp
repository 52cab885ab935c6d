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
