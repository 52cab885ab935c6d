// SDL events as the shell's messages, through the real SDL event queue (dummy video
// driver: no display needed).
#include "platform/platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Every other field stays zeroed, so only the key and its modifiers can decide the outcome.
SDL_Event keyDown(SDL_Keycode key, Uint16 mod)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

TEST(Events, KeysWithAltAreSystemKeysNotPlainPresses)
{
    // The dummy driver must be chosen before video starts, so the test runs with no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const struct {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
        // True when exactly one msgKeyDown carrying the key comes out, false when nothing comes
        // out.
        bool message;  // a key message comes out
    } cases[] = {
        {"Space", SDLK_SPACE, KMOD_NONE, true},
        {"Escape", SDLK_ESCAPE, KMOD_NONE, true},
        {"Shift+Space", SDLK_SPACE, KMOD_LSHIFT, true},
        {"Alt+Space", SDLK_SPACE, KMOD_LALT, false},
        {"right Alt+Escape", SDLK_ESCAPE, KMOD_RALT, false},
        {"Alt+Escape with Num Lock on", SDLK_ESCAPE, KMOD_LALT | KMOD_NUM, false},
        {"AltGr (Ctrl+Alt)+Space", SDLK_SPACE, KMOD_LCTRL | KMOD_RALT, true},
    };
    platform::Message message;
    // Drains whatever init left queued, so each case sees only the messages of its own event.
    while (platform::peekMessage(message)) {
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event event = keyDown(c.key, c.mod);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        std::vector<platform::Message> out;
        // Collects every message the one pushed event produced.
        while (platform::peekMessage(message))
            out.push_back(message);
        // Alt alone, on either side and even with Num Lock, gives no message. Ctrl together with
        // Alt (AltGr) still does.
        if (c.message) {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].message, platform::msgKeyDown);
            EXPECT_EQ(out[0].wParam, static_cast<uintptr_t>(c.key));
        } else {
            EXPECT_TRUE(out.empty());
        }
    }
    // Shuts down the video subsystem this test started.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
