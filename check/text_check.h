// The text lines of intro-check: which texts the pages will show (greetings.txt or the
// built-in ones), and every problem that keeps a page from showing whole at the page font.
#pragma once
#include "check/check_report.h"

void checkTexts(CheckReport& report);
