#include "check/font_check.h"

void checkPageFont(CheckReport& report, const FontFile& font)
{
    if (font.path.empty()) {
        report.problem("font: no font found; the pages will show no text (apt-get install fonts-paratype)");
        return;
    }
    if (font.family != designedPageFace) {
        report.problem("font: the pages will use " + font.family + ", not " + designedPageFace +
                       ", the face they are laid out for; lines may be too wide (apt-get install fonts-paratype)");
        return;
    }
    report.ok("font: " + font.family + ", the face the pages are laid out for");
}
