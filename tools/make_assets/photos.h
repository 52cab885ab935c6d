// paintPhoto: the nine stand-in photographs, 640 x 480 RGB, each a festive scene with its
// number on a badge. Called by main; number outside 1..9 gives a plain badge picture.
#pragma once
#include "tools/make_assets/painter.h"

constexpr int kPhotoWidth = 640;
constexpr int kPhotoHeight = 480;

Canvas paintPhoto(int number);
