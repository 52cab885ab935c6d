// Counter, sleep and the shared SDL state.
#include "platform/native_window.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

#include <cstdio>

namespace platform {

// The one SdlState behind the extern in sdl_state.h, shared by the SDL files for the window, GL
// context, depth bits and the posted quit.
SdlState state;

namespace {
char errorText[256] = "";
}

void setError(const char* reason)
{
    // The 256-byte buffer cuts longer reasons short and always ends them with a terminator; a null
    // reason is stored as "unknown error".
    std::snprintf(errorText, sizeof errorText, "%s", reason ? reason : "unknown error");
}

const char* lastError()
{
    return errorText;
}

void reportError(const char* line)
{
    std::fprintf(stderr, "%s\n", line);
    // The line reaches stderr first, then a box owned by the current window, which may be null.
    showErrorBox(line, state.window);
}

uint64_t counter()
{
    return SDL_GetPerformanceCounter();
}

uint64_t counterFrequency()
{
    return SDL_GetPerformanceFrequency();
}

void sleepMilliseconds(uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}

}  // namespace platform
