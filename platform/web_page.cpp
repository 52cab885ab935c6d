#include "platform/web_page.h"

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

}  // namespace platform
