// The text lines of intro-check: which texts the pages will show (greetings.txt or the
// built-in ones), and every problem that keeps a page from showing whole at the page font.
#pragma once
#include "check/check_report.h"
#include "show/greeting_text_file.h"

void checkTexts(CheckReport& report);

// A problem of the greetings file `file` as a finding about its line.
Finding textFileFinding(const TextFileProblem& problem, const char* file);
