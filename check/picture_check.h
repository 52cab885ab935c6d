// The picture lines of intro-check: every photo (loads? size? 4:3? far larger than
// needed?), every note mask (loads? grey?) and every note (loads? its mask's size?),
// decoded with the show's own loader from the show's own asset table.
#pragma once
#include "check/check_report.h"
#include "imaging/image.h"

// The size of a photo as its owner brought it, when the file the check reads is a smaller
// copy of it (the maker page keeps photos at most 2048 pixels a side); width 0: the file
// is the photo itself.
struct BroughtPhoto {
    int32_t width = 0, height = 0;
    long long bytes = 0;
};

// brought: null, or photoCardCount entries, one a photo.
void checkPhotos(CheckReport& report, const BroughtPhoto* brought = nullptr);
void checkNotes(CheckReport& report);

// True when every pixel's red, green and blue lie within a JPEG's noise of each other.
bool isGrey(const Image& image);
