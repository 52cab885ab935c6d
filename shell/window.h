// The show window: creation (with the display mode in the fullscreen program), the
// window procedure that turns messages into the show's few actions, and the viewport
// size that the projections use.
#pragma once
#include "platform/platform.h"

#include <cstdint>

// Which show a program plays: each program passes its own at start.
enum class WindowMode { windowed, fullscreen };

extern int32_t screenWidth;   // 1024: window rectangle, display mode
extern int32_t screenHeight;  // 768
extern int32_t viewportWidth;   // drawing size; written only by resizeViewport
extern int32_t viewportHeight;
// Size of the pixel-laid-out greeting pages against their 1024 x 768 layout: 1 in the
// live show whatever the window; the recorder sets its output height over 768.
extern float pageScale;
// Whether every new drawing size sets pageScale to its height over 768 (the web page,
// whose canvas is the 4:3 picture at the device's pixels); false: pageScale is left alone.
extern bool pagesFollowHeight;

// true when the window exists, is shown and has the focus. Windowed: client area
// 960 x 704 at (0, 0); fullscreen: 1024 x 768 x 32, cursor hidden, no window otherwise.
bool createShowWindow(WindowMode mode);
bool destroyShowWindow();
intptr_t windowProc(const platform::Message& message);
void resizeViewport(int32_t width, int32_t height);
