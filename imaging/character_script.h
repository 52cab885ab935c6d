// The writing system of a character, as a finding names it: HarfBuzz's Unicode script as
// its ISO 15924 tag ("Hebr", "Hani", "Cyrl"; "Zyyy" for characters of no one script), and
// "Zsye" for the emoji, which Unicode gives no script of their own.
#pragma once
#include <string>

std::string scriptTagOf(char32_t ch);
