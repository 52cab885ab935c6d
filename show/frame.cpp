#include "show/frame.h"

#include "shell/gl_context.h"
#include "shell/show_clock.h"

void renderFrame()
{
    beginFrame();
    setProjection(false);
    updateShowClocks();
    setProjection(true);
    presentFrame();
}
