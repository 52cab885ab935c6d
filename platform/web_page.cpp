#include "platform/web_page.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

namespace platform {

void runEachFrame(void (*step)())
{
    // 0 frames a second: requestAnimationFrame, paced by the display. No infinite loop
    // simulated: the page's call returns, and the browser calls step from then on.
    emscripten_set_main_loop(step, 0, 0);
}

void stopEachFrame()
{
    emscripten_cancel_main_loop();
}

void tellPage(const char* event, double value)
{
    // clang-format off
    EM_ASM({
        if (Module.onShowEvent)
            Module.onShowEvent(UTF8ToString($0), $1);
    }, event, value);
    // clang-format on
}

void hearNoKeys()
{
    // SDL listens for keys on the element this selector finds, by default the whole
    // window, and cancels Backspace, Tab and the arrows there. The canvas alone takes
    // none while it cannot be focused.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

}  // namespace platform
