// FallbackFonts: the fonts that draw what the page font lacks, in the order the platform
// prefers them for the page face. On Linux, fontconfig's sort of "Trebuchet" (with our
// alias) and each font's character set; on Windows, the faces Windows ships for other
// scripts and emoji in its font folder, then fonts beside the program. Resolved once per
// process; never includes a font that cannot say which characters it has.
#pragma once
#include "imaging/page_font.h"

#include <cstddef>
#include <string>

struct FallbackFont {
    FontFile file;
    bool colour = false;  // colour glyphs (emoji)
};

size_t fallbackFontCount();
// i < fallbackFontCount().
const FallbackFont& fallbackFont(size_t i);
bool fallbackFontHas(size_t i, char32_t ch);
// Counts the times the list has been read again (rereadFallbackFontFiles): whoever keeps
// fonts by their index in the list opens them anew when it changes. Always 0 where the
// list is read once per process (fontconfig).
unsigned fallbackFontGeneration();

// What to install for a character no font here has, as one phrase ("apt-get install
// fonts-noto-cjk"); empty when nothing is known.
std::string fontAdviceFor(char32_t ch);
