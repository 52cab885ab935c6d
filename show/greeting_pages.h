// Greeting pages: the five full-screen text pages, built once by prepareShow into
// greetingPages and drawn by renderFrame while their window is open. A bad page index
// draws nothing; a page buffer that cannot be had leaves the pages without texture.
#pragma once
#include "imaging/image.h"
#include "imaging/text_painter.h"
#include "imaging/texture.h"
#include "show/data/greeting_texts.h"

#include <cstdint>

class GreetingPage : public Texture {};

struct PageWindow {
    float start;  // seconds, exclusive
    float end;    // seconds, exclusive
};

// Page i's window, page order, seconds.
inline constexpr PageWindow pageWindows[greetingPageCount] = {
    {0.0f, 25.0f}, {25.5f, 50.0f}, {50.5f, 75.0f}, {75.5f, 100.0f}, {100.0f, 120.0f},
};

// Strict on both ends: at exactly start or end the page is not shown.
inline bool pageWindowOpen(float start, float end, float t)
{
    return start < t && t < end;
}

// Tells the user the problems of greetings.txt, if any, in one message (tellUser); gives
// image a zeroed 1024 x 1024 buffer, renders each page's first 23 lines into it and
// uploads it into greetingPages[i]; image keeps the last page's picture.
void buildGreetingPages(Image& image, TextPainter& painter);

// Within start < showSeconds < end: binds the page, sets the colour to white and draws a
// 1024 x 1024 pixel quad (times pageScale) from the top-left corner of the orthographic
// view. Leaves the
// page bound and the colour white.
void drawGreetingPage(int32_t pageIndex, float start, float end);
