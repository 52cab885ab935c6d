// Windows: the window class is registered under the show's name, the outer frame is
// moved to the screen's corner (SDL places the client area there), and errors also go
// to a message box, since a GUI-subsystem program has no console.
#include "platform/native_window.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <string>

namespace platform {

namespace {

bool appRegistered = false;

// A box fits on the screen with this many lines; a file's longer list of problems is
// cut, saying how many lines are left out.
constexpr int boxLines = 20;

std::wstring boxText(const char* message)
{
    std::string shown;
    int lines = 0;
    for (const char* at = message; *at;) {
        const char* end = std::strchr(at, '\n');
        const size_t length = end ? size_t(end - at) : std::strlen(at);
        if (lines < boxLines)
            shown += (lines ? "\n" : "") + std::string(at, length);
        ++lines;
        at = end ? end + 1 : at + length;
    }
    if (lines > boxLines)
        shown += "\n(" + std::to_string(lines - boxLines) + " more lines)";
    const int size = MultiByteToWideChar(CP_UTF8, 0, shown.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, shown.c_str(), -1, &wide[0], size);
    wide.resize(size_t(size - 1));
    return wide;
}

}  // namespace

void setWindowClassName(const char* className)
{
    // The programs have a main of their own, not SDL's.
    SDL_SetMainReady();
    // SDL's video start-up keeps a class registered before it instead of its own.
    if (!appRegistered && SDL_RegisterApp(className, CS_HREDRAW | CS_VREDRAW | CS_OWNDC, nullptr) == 0)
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

void showErrorBox(const char* message, SDL_Window* window)
{
    // Owned by the show window (an owned window stays above its owner) and topmost: the
    // fullscreen window is itself topmost, and a box behind it would hold the show up
    // unseen. While the box has the focus the fullscreen window must not minimise itself
    // (SDL's default on focus loss), or the show would go on out of sight.
    HWND owner = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WINDOWS)
        owner = info.info.win.window;
    const std::wstring text = boxText(message);
    const char* minimise = SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS);
    const std::string kept = minimise ? minimise : "";
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    MessageBoxW(owner, text.c_str(), L"intro", MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, minimise ? kept.c_str() : nullptr);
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
