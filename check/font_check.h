// The font line of intro-check: which face the pages found, and whether it is the one
// their layout was made for (lines measured to fit 1008 pixels in it).
#pragma once
#include "check/check_report.h"
#include "imaging/page_font.h"

// The face the alias in imaging/trebuchet-alias.conf prefers.
constexpr const char* designedPageFace = "PT Sans";

void checkPageFont(CheckReport& report, const FontFile& font);
