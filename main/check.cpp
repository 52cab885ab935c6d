// intro-check: run from the assets folder like the show; reads everything the show reads
// and prints what will not look as designed, one line each, for whoever made the assets.
// Needs no display and no sound card. Exit code 0 when nothing is wrong, 1 otherwise.
#include "check/check_report.h"
#include "check/font_check.h"
#include "check/music_check.h"
#include "check/picture_check.h"
#include "check/text_check.h"
#include "imaging/page_font.h"

#include <cstdio>

int main()
{
    CheckReport report;
    checkChosenMusic(report);
    checkPhotos(report);
    checkNotes(report);
    checkTexts(report);
    checkPageFont(report, pageFontFile());
    report.print(stdout);
    return report.problems() == 0 ? 0 : 1;
}
