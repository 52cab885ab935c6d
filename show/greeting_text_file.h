// Reading the readable greeting text format: UTF-8 (any Unicode text), "=== page N" opens page N (from 0),
// "=== end" (or the end of the file) closes the last page, lines before the first page
// are notes. Every other line is one text line; an empty line is a blank line (" ").
// Used by the greeting text generator and by the show for a greetings.txt beside it.
// Never throws on bad input: every problem is reported with its line in the file.
#pragma once
#include "show/greeting_text_form.h"

#include <string>
#include <string_view>
#include <vector>

struct TextFileProblem : TextProblem {
    int line = 0;      // in the file, from 1; 0 for the file as a whole
    int page = -1;     // the page the line is in (from 0), -1 for a line of no page
    int pageLine = 0;  // the line within that page, from 1
};

struct GreetingTextFile {
    std::vector<std::string> pages;  // every line ended by "\n", in its page's encoding
    std::vector<PageEncoding> encodings;  // Windows-1251 when it holds the page, else UTF-8
    std::vector<TextFileProblem> problems;  // in file order; usable only when empty
};

// Parses, converts and checks the form of every page (pageFormProblems) with `width`.
GreetingTextFile readGreetingTextFile(std::string_view utf8, const LineWidth& width);

// One character as UTF-8.
std::string encodeUtf8(char32_t ch);

// Windows-1251 page bytes back as UTF-8, to show them.
std::string utf8FromWindows1251(std::string_view bytes);

// A page as greetings.txt holds it, to edit: UTF-8, a blank line empty, no newline after
// the last line. Read back, it gives the same page.
std::string pageAsWritten(std::string_view page, PageEncoding encoding);

// "NAME:LINE: what", or "NAME: what" for the file as a whole.
std::string problemMessage(const char* name, const TextFileProblem& problem);
