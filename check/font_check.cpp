/*
 * Reports the page font as a problem when no font file was found, as a problem when its family is
 * not exactly "PT Sans", and as ok otherwise.
 */
#include "check/font_check.h"

void checkPageFont(CheckReport& report, const FontFile& font)
{
    if (font.path.empty())
        report.problem({"font"}, "font-missing");
    else if (font.family != designedPageFace)
        report.problem({"font"}, "font-other", {{"family", font.family}, {"designed", designedPageFace}});
    else
        report.ok({"font"}, "font-designed", {{"family", font.family}});
}
