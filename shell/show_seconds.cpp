/*
 * Reads show seconds with strtod, taking only a whole text that is a finite number from 0 to
 * latest.
 */
#include "shell/show_seconds.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool readShowSeconds(const char* text, double latest, double& value)
{
    // strtod would skip leading blanks and take a sign, so these are refused first.
    if (!*text || std::strchr(" \t+-", *text))
        return false;
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (errno || *end || !std::isfinite(parsed) || parsed < 0.0 || parsed > latest)
        return false;
    value = parsed;
    return true;
}
