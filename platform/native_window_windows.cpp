// Windows: the window class is registered under the show's name, the outer frame is
// moved to the screen's corner (SDL places the client area there), and errors also go
// to a message box, since a GUI-subsystem program has no console.
#include "platform/native_window.h"

#include <SDL2/SDL_syswm.h>

namespace platform {

namespace {
bool appRegistered = false;
}

void setWindowClassName(const char* className)
{
    // The programs have a main of their own, not SDL's.
    SDL_SetMainReady();
    // SDL's video start-up keeps a class registered before it instead of its own.
    if (!appRegistered && SDL_RegisterApp(className, CS_BYTEALIGNCLIENT | CS_OWNDC, nullptr) == 0)
        appRegistered = true;
}

void clearWindowClassName()
{
    if (appRegistered)
        SDL_UnregisterApp();
    appRegistered = false;
}

void placeFrameAtOrigin(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return;
    SetWindowPos(info.info.win.window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void showErrorBox(const char* line, SDL_Window* window)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "intro", line, window);
}

bool pageCanvasSize(int&, int&)
{
    return false;
}

bool pageCanvasResized(int&, int&)
{
    return false;
}

}  // namespace platform
