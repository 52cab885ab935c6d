// The two folders the Windows font lookup reads: the system's font folder and the folder
// of the running program. Windows only (page_font_windows, fallback_fonts_windows). Each
// ends in a backslash; empty when the system cannot say.
#pragma once
#include <string>

std::string windowsFontFolder();
std::string programFolder();
