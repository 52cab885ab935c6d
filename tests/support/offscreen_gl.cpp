/*
 * Starts SDL's offscreen video driver and creates a hidden OpenGL window. It makes a
 * double-buffered compatibility-profile context with a 24-bit depth buffer, then sets
 * glContextAvailable while that context lives. Each failure is printed to stderr and leaves the
 * object with what it had made, so ok() is false; the destructor releases the context, the window
 * and the subsystem.
 */
#include "tests/support/offscreen_gl.h"

#include <SDL2/SDL.h>
#include <cstdio>

// Weak, so another definition in the program takes precedence over this one.
bool glContextAvailable __attribute__((weak)) = false;

OffscreenGL::OffscreenGL(int width, int height)
{
    // The hint must be set before the video subsystem starts, or SDL chooses its usual driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "offscreen GL: %s\n", SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        std::fprintf(stderr, "offscreen GL: %s\n", SDL_GetError());
        return;
    }
    window = w;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        std::fprintf(stderr, "offscreen GL: %s\n", SDL_GetError());
        return;
    }
    glContextAvailable = true;
}

OffscreenGL::~OffscreenGL()
{
    // Cleared first, so nothing counts on the context while it is being deleted.
    glContextAvailable = false;
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGL::swap()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}
