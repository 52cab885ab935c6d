// The browser: the show window is the page's canvas, sized by the page; there is no
// window class or frame, and stderr already reaches the page (its console and its
// message line).
#include "platform/native_window.h"

#include <emscripten/html5.h>

namespace platform {

namespace {
constexpr const char* canvasTarget = "#canvas";
int reportedWidth = -1;
int reportedHeight = -1;
}  // namespace

void setWindowClassName(const char*)
{
    reportedWidth = reportedHeight = -1;
}

void clearWindowClassName() {}

void placeFrameAtOrigin(SDL_Window*) {}

void showErrorBox(const char*, SDL_Window*) {}

bool pageCanvasSize(int& width, int& height)
{
    return emscripten_get_canvas_element_size(canvasTarget, &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
           width > 0 && height > 0;
}

bool pageCanvasResized(int& width, int& height)
{
    if (!pageCanvasSize(width, height) || (width == reportedWidth && height == reportedHeight))
        return false;
    reportedWidth = width;
    reportedHeight = height;
    return true;
}

}  // namespace platform
