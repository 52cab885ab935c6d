// The five greeting pages as the maker page edits them, for web_workshop.cpp's call and
// its Linux test: from greetings.txt in the working directory as it stands, problems or
// not, else the built-in pages. Never fails: a file that cannot be read gives its problem.
#pragma once
#include <string>

// {"pages": [five texts as greetings.txt holds them, null for a page the file lacks],
//  "problems": [the file's problems as findings, main/web_findings.h], "windows": [[start, end] seconds of each page]}.
std::string greetingPagesJson();
