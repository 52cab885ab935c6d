// State shared by the SDL implementations of the platform seam (not part of the seam).
#pragma once
#include <SDL2/SDL.h>

namespace platform {

struct SdlState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int depthBits = 0;
    bool quitPosted = false;
    int quitCode = 0;
};

extern SdlState state;
void setError(const char* reason);
// A window for GL: compatibility profile, double buffer, 8 bits per colour, and the
// deepest depth buffer of 32, 24 and 16 bits that the visual allows. Fills state.window
// and state.depthBits; false with the error set.
bool createGLWindow(const char* title, int width, int height, Uint32 flags);

}  // namespace platform
