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

}  // namespace platform
