// The offscreen driver renders through EGL on Mesa without any display server.
#include "platform/offscreen.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

#include <SDL2/SDL.h>
#include <initializer_list>
#include <string>

namespace platform {

namespace {
bool videoStarted = false;
}

bool createOffscreenWindow(int width, int height)
{
    // Override: an SDL_VIDEODRIVER from the environment must not bring a screen in.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string reason = std::string("no offscreen video driver (") + SDL_GetError() + ")";
        setError(reason.c_str());
        return false;
    }
    videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    for (int depth : {32, 24, 16}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        state.window = SDL_CreateWindow("intro-record", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (state.window) {
            state.depthBits = depth;
            return true;
        }
    }
    setError(SDL_GetError());
    destroyOffscreenWindow();
    return false;
}

void destroyOffscreenWindow()
{
    if (state.window) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

}  // namespace platform
