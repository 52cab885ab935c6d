#include "check/check_report.h"

#include <cmath>

void CheckReport::print(std::FILE* out) const
{
    for (const std::string& line : text)
        std::fprintf(out, "%s\n", line.c_str());
    if (problemCount == 0)
        std::fprintf(out, "The show will look as designed.\n");
    else
        std::fprintf(out, "%d %s: the show will not look as designed.\n", problemCount,
                     problemCount == 1 ? "problem" : "problems");
}

std::string minutesAndSeconds(double seconds)
{
    const long whole = seconds > 0.0 ? std::lround(seconds) : 0;
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}
