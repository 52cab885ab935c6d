// Window, display mode and cursor on SDL2's video subsystem.
#include "platform/native_window.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <string>
#include <initializer_list>

namespace platform {

namespace {

// Without a request of its own, SDL would try every driver it has: Wayland without a
// compositor prints to stderr, and the offscreen driver makes a window nobody sees. The
// show asks only for drivers with a screen; an explicit SDL_VIDEODRIVER still wins.
void chooseVideoDrivers()
{
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // one video driver there
    if (SDL_getenv("SDL_VIDEODRIVER"))
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
#endif
}

bool findMode(int width, int height, SDL_DisplayMode& found)
{
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height &&
            SDL_BYTESPERPIXEL(mode.format) == 4) {
            found = mode;
            return true;
        }
    }
    return false;
}

// The changed display mode belongs to the process: however it ends (the end of the
// music, Escape, close, or SIGINT/SIGTERM, which SDL turns into a close), the desktop
// mode is put back on the way out. Without it X11 keeps 1024 x 768 after the show.
void restoreDisplayModeAtExit()
{
    restoreDisplayMode();
}

}  // namespace

bool registerWindowClass(const char* className)
{
    setWindowClassName(className);
    chooseVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string reason = std::string("no display (") + SDL_GetError() + ")";
        setError(reason.c_str());
        clearWindowClassName();
        return false;
    }
    return true;
}

void unregisterWindowClass()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    clearWindowClassName();
}

bool hasDisplayMode(int width, int height)
{
    SDL_DisplayMode mode;
    if (findMode(width, height, mode))
        return true;
    setError("the display offers no such mode at 32 bits per pixel");
    return false;
}

bool createGLWindow(const char* title, int width, int height, Uint32 flags)
{
#ifndef __EMSCRIPTEN__  // the browser's EGL takes no profile; its GL 1.x is an emulation
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // On X11 the depth buffer is part of the window's visual, so the fallback from a
    // 32-bit depth buffer happens here.
    for (int depth : {32, 24, 16}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        state.window = SDL_CreateWindow(title, 0, 0, width, height, flags | SDL_WINDOW_OPENGL);
        if (state.window) {
            state.depthBits = depth;
            return true;
        }
    }
    setError(SDL_GetError());
    return false;
}

bool createWindow(const char* title, int width, int height, bool fullscreen)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    flags |= fullscreen ? SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    // A page that sizes the canvas itself keeps it: SDL resizes only resizable windows.
    if (pageCanvasSize(width, height))
        flags &= ~static_cast<Uint32>(SDL_WINDOW_RESIZABLE);
    if (!createGLWindow(title, width, height, flags))
        return false;
    if (fullscreen) {
        SDL_DisplayMode mode;
        if (!findMode(width, height, mode) || SDL_SetWindowDisplayMode(state.window, &mode) != 0 ||
            SDL_SetWindowFullscreen(state.window, SDL_WINDOW_FULLSCREEN) != 0) {
            setError(SDL_GetError());
            SDL_DestroyWindow(state.window);
            state.window = nullptr;
            return false;
        }
        static const bool restoreRegistered = std::atexit(restoreDisplayModeAtExit) == 0;
        (void)restoreRegistered;
    }
    if (!fullscreen)
        placeFrameAtOrigin(state.window);
    SDL_DisableScreenSaver();
    SDL_ShowWindow(state.window);
    SDL_RaiseWindow(state.window);
    return true;
}

void destroyWindow()
{
    if (state.window) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
}

void drawableSize(int& width, int& height)
{
    width = height = 0;
    if (state.window)
        SDL_GL_GetDrawableSize(state.window, &width, &height);
}

void showCursor(bool shown)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void restoreDisplayMode()
{
    // SDL puts the desktop mode back when a fullscreen window leaves fullscreen.
    if (state.window)
        SDL_SetWindowFullscreen(state.window, 0);
}

}  // namespace platform
