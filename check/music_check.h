// The music line of intro-check: does the music load, and do the five greeting pages
// all show before it ends (the show ends with the music)?
#pragma once
#include "check/check_report.h"

#include <string>

// loaded / seconds / reason as the platform read the music at `path`; format names an
// audio file's format, empty for a module.
void checkMusic(CheckReport& report, const char* path, bool loaded, double seconds, const std::string& reason,
                const std::string& format = "");

// The music the show will choose in the working directory, read as the show reads it,
// with a note when another music file beside it is passed over.
void checkChosenMusic(CheckReport& report);
