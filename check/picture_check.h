// The picture lines of intro-check: every photo (loads? size? 4:3? far larger than
// needed?), every note mask (loads? grey?) and every note (loads? its mask's size?),
// decoded with the show's own loader from the show's own asset table.
#pragma once
#include "check/check_report.h"
#include "imaging/image.h"

void checkPhotos(CheckReport& report);
void checkNotes(CheckReport& report);

// True when every pixel's red, green and blue lie within a JPEG's noise of each other.
bool isGrey(const Image& image);
