// The music line of intro-check: does the module load, and do the five greeting pages
// all show before it ends (the show ends with the music)?
#pragma once
#include "check/check_report.h"

#include <string>

// loaded / seconds / reason as the platform read the module at `path`.
void checkMusic(CheckReport& report, const char* path, bool loaded, double seconds, const std::string& reason);
