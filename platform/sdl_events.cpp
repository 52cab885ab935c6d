// SDL events turned into the window messages the shell handles.
#include "platform/native_window.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

namespace platform {

namespace {

Message sizeMessage(int width, int height)
{
    return Message{msgSize, 0, packSize(width, height)};
}

// false for events the show has no message for.
bool translate(const SDL_Event& event, Message& message)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        // With Alt held a key is a system key (Alt+Space opens the window menu, Alt+F4
        // closes), never a plain key press: Alt+Space writes no mark and Alt+Escape does
        // not end the show. Alt with Ctrl is AltGr on many layouts, which types plain keys.
        if ((event.key.keysym.mod & KMOD_ALT) && !(event.key.keysym.mod & KMOD_CTRL))
            return false;
        // SDL's key codes are the characters for printable keys: Escape 27, Space 32.
        message = Message{msgKeyDown, static_cast<uintptr_t>(static_cast<uint32_t>(event.key.keysym.sym)), 0};
        return true;
    case SDL_QUIT:  // a termination signal
        message = Message{msgClose, 0, 0};
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            message = Message{msgClose, 0, 0};
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            message = sizeMessage(0, 0);
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: {
            int width, height;
            drawableSize(width, height);
            message = sizeMessage(width, height);
            return true;
        }
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace

bool peekMessage(Message& message)
{
    SDL_Event event;
    int width, height;
    if (state.window && pageCanvasResized(width, height)) {
        message = sizeMessage(width, height);
        return true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        while (SDL_PollEvent(&event)) {
            if (translate(event, message))
                return true;
        }
    }
    if (state.quitPosted) {
        state.quitPosted = false;
        message = Message{msgQuit, static_cast<uintptr_t>(state.quitCode), 0};
        return true;
    }
    return false;
}

void postQuitMessage(int exitCode)
{
    state.quitPosted = true;
    state.quitCode = exitCode;
}

}  // namespace platform
