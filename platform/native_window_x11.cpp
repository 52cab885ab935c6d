// X11 (and the other Unix video drivers): the class comes from the environment, the
// window is placed at (0, 0) as made, and errors go to the terminal only.
#include "platform/native_window.h"

#include <cstdlib>

namespace platform {

void setWindowClassName(const char* className)
{
    // SDL reads the X11 class hint from the environment when the window is made.
    setenv("SDL_VIDEO_X11_WMCLASS", className, 1);
}

void clearWindowClassName() {}

void placeFrameAtOrigin(SDL_Window*) {}

void showErrorBox(const char*, SDL_Window*) {}

bool pageCanvasSize(int&, int&)
{
    return false;
}

bool pageCanvasResized(int&, int&)
{
    return false;
}

void nameTheRenderer() {}

}  // namespace platform
