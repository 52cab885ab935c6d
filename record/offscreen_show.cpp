#include "record/offscreen_show.h"

#include "platform/offscreen.h"
#include "platform/platform.h"
#include "record/simulated_clock.h"
#include "shell/gl_context.h"
#include "shell/show_hooks.h"
#include "shell/timing_log.h"
#include "shell/window.h"

OffscreenShow::~OffscreenShow()
{
    close();
}

bool OffscreenShow::open(int width, int height, int fps, std::string& error)
{
    close();
    // No Space key off screen: the owner's log.txt in the working directory stays as it is.
    timingLogWanted = false;
    if (!platform::createOffscreenWindow(width, height)) {
        error = std::string("cannot draw off screen: ") + platform::lastError();
        return false;
    }
    windowOpen = true;
    if (!createGLContext()) {
        error = std::string("cannot make a GL context: ") + platform::lastError();
        destroyGLContext();  // one made but not current is deleted too
        close();
        return false;
    }
    contextOpen = true;
    if (showHooks.contextChanged)
        showHooks.contextChanged(true);
    // The output size plays the client area, so the scene takes its aspect; the pages
    // grow with the height, from the top-left corner, as the 1024 x 768 show looks.
    resizeViewport(width, height);
    pageScale = static_cast<float>(height) / 768.0f;
    if (!grabber.open(width, height, error)) {
        close();
        return false;
    }
    useSimulatedClock(fps);
    return true;
}

void OffscreenShow::render(uint64_t frame)
{
    setSimulatedFrame(frame);
    if (showHooks.renderFrame)
        showHooks.renderFrame();
}

void OffscreenShow::skip(uint64_t frame)
{
    setSimulatedFrame(frame);
    if (showHooks.skipFrame)
        showHooks.skipFrame();
}

void OffscreenShow::close()
{
    grabber.close();
    if (contextOpen) {
        if (showHooks.contextChanged)
            showHooks.contextChanged(false);
        destroyGLContext();
        contextOpen = false;
    }
    if (windowOpen) {
        platform::destroyOffscreenWindow();
        windowOpen = false;
    }
}
