// greetingTexts: the five greeting page texts, page 0 first, built into the program as data.
// Read by the greeting pages during show preparation; constant, so nothing here can fail.
// Each is a NUL-terminated Windows-1251 byte string: one byte per character, Cyrillic at
// 0xC0-0xFF and 0xB8 (small yo), ASCII below 0x80. Every line ends with "\n"; a blank line
// is " \n", never empty, since the page painter stops at the first empty line. Blocks open
// with "--- " and a signature and are separated by " \n \n"; page 0 also ends with " \n \n".
#pragma once

constexpr int greetingPageCount = 5;

extern const char* const greetingTexts[greetingPageCount];
