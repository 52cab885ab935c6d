// The photo-card timeline as a pure function of show time: window k (0 <= k < 54000)
// shows card k mod 9 while 3k < t < 3k + 6 s. renderFrame asks openCardWindows; the full
// 54000-window loop is its reference. Any float is valid input (NaN, negative: no window).
#pragma once
#include <cstdint>

constexpr int32_t cardWindowCount = 54000;
constexpr int32_t cardWindowSpacing = 3;  // seconds between window starts
constexpr int32_t cardWindowLength = 6;   // seconds

struct CardWindow {
    int32_t card;  // photo card index, 0 ... 8
    float start;   // seconds, exclusive
    float end;     // seconds, exclusive
};

// Windows overlap by at most two at any time, since each lasts two spacings.
struct OpenCardWindows {
    int32_t count = 0;  // windows open at t; the reference counts beyond 2 if it ever saw more
    CardWindow windows[2] = {};  // the first ones in increasing window order: the older first
};

// Window k's card and bounds (k is taken as given; bounds are int-to-float conversions).
CardWindow cardWindow(int32_t k);
// Constant time: tests only the few windows near t / 3.
OpenCardWindows openCardWindows(float t);
// Tests all 54000 windows in order, as the frame did before the constant-time lookup.
OpenCardWindows openCardWindowsByFullLoop(float t);
