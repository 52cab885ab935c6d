// The one GL context, on the show window.
#include "platform/native_window.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

#include <initializer_list>

namespace platform {

bool createGLContext()
{
    if (!state.window) {
        setError("no window");
        return false;
    }
    // Drivers that pick the depth buffer with the context (EGL) get the same fallback
    // as the window's visual.
    for (int depth : {32, 24, 16}) {
        if (depth > state.depthBits)
            continue;
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        state.context = SDL_GL_CreateContext(state.window);
        if (state.context)
            break;
    }
    if (!state.context) {
        setError(SDL_GetError());
        return false;
    }
    if (SDL_GL_MakeCurrent(state.window, state.context) != 0) {
        // The context is kept for deleteGLContext.
        setError(SDL_GetError());
        return false;
    }
    nameTheRenderer();
    return true;
}

bool deleteGLContext()
{
    if (!state.context)
        return true;
    bool ok = SDL_GL_MakeCurrent(state.window, state.context) == 0;
    SDL_GL_DeleteContext(state.context);
    state.context = nullptr;
    return ok;
}

void swapBuffers()
{
    if (state.window)
        SDL_GL_SwapWindow(state.window);
}

}  // namespace platform
