// intro-windowed and intro-fullscreen: the live show. Built twice from this file; the
// only difference is INTRO_FULLSCREEN. This is the one place that knows every room.
#include "imaging/texture.h"
#include "shell/main_loop.h"
#include "shell/show_hooks.h"
#include "show/frame.h"
#include "show/show_objects.h"

extern const bool fullscreen = INTRO_FULLSCREEN;

namespace {
void contextChanged(bool current)
{
    glContextAvailable = current;
}
}  // namespace

int main()
{
    showHooks.prepareShow = prepareShow;
    showHooks.renderFrame = renderFrame;
    showHooks.contextChanged = contextChanged;
    return runShow();
}
