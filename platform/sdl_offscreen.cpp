// The offscreen driver renders through EGL on Mesa without any display server.
#include "platform/offscreen.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

#include <SDL2/SDL.h>
#include <string>

namespace platform {

bool createOffscreenWindow(int width, int height)
{
    // Override: an SDL_VIDEODRIVER from the environment must not bring a screen in.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string reason = std::string("no offscreen video driver (") + SDL_GetError() + ")";
        setError(reason.c_str());
        return false;
    }
    // SDL unloads the GL library with the last GL window; one reference of our own keeps
    // Mesa's driver loaded until the process ends, as in the live show. Unloaded, its
    // remaining allocations show as leaks from an unnamed module no suppression can name.
    static const bool libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)libraryHeld;
    if (createGLWindow("intro-record", width, height, SDL_WINDOW_HIDDEN))
        return true;
    destroyOffscreenWindow();
    return false;
}

void destroyOffscreenWindow()
{
    if (state.window) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    // The video subsystem stays up until the process ends, for the same reason.
}

}  // namespace platform
