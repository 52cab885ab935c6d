#include "shell/window.h"

#include "platform/sound.h"
#include "shell/timing_log.h"

int32_t screenWidth = 1024;
int32_t screenHeight = 768;
int32_t viewportWidth = 0;
int32_t viewportHeight = 0;
float pageScale = 1.0f;
bool pagesFollowHeight = false;

namespace {
const char* const windowClassName = "test";
const char* const windowTitle = "dudizu";
bool classRegistered = false;
}  // namespace

bool createShowWindow(WindowMode mode)
{
    const bool fullscreen = mode == WindowMode::fullscreen;
    // The client rectangle: 64 in from the top-left unless the screen is taken whole.
    int32_t left = 64, top = 64, right = screenWidth, bottom = screenHeight;
    if (!platform::registerWindowClass(windowClassName))
        return false;
    classRegistered = true;
    if (fullscreen) {
        left = top = 0;
        if (!platform::hasDisplayMode(screenWidth, screenHeight))
            return false;
        platform::showCursor(false);
    }
    if (!platform::createWindow(windowTitle, right - left, bottom - top, fullscreen)) {
        destroyShowWindow();
        return false;
    }
    // The system reports the client size while the window is made.
    int width, height;
    platform::drawableSize(width, height);
    windowProc(platform::Message{platform::msgSize, 0, platform::packSize(width, height)});
    return true;
}

bool destroyShowWindow()
{
    sound::stop();
    platform::restoreDisplayMode();
    platform::showCursor(true);
    platform::destroyWindow();
    bool ok = classRegistered;
    if (classRegistered)
        platform::unregisterWindowClass();
    classRegistered = false;
    return ok;
}

intptr_t windowProc(const platform::Message& message)
{
    switch (message.message) {
    case platform::msgSize:
        resizeViewport(static_cast<int32_t>(message.lParam & 0xFFFF),
                       static_cast<int32_t>((message.lParam >> 16) & 0xFFFF));
        return 0;
    case platform::msgKeyDown:
        if (message.wParam == platform::keyEscape)
            platform::postQuitMessage(0);
        else if (message.wParam == platform::keySpace)
            writeTimeMark();
        return 0;
    case platform::msgClose:
        // Only the loop ends; the window stays until the process does.
        platform::postQuitMessage(0);
        return 0;
    case platform::msgSysCommand:
        // Screen saver and monitor power-off are refused by doing nothing; the platform
        // handles every other system command itself.
        return 0;
    default:
        return 0;
    }
}

void resizeViewport(int32_t width, int32_t height)
{
    viewportWidth = width;
    viewportHeight = height;
    if (pagesFollowHeight)
        pageScale = static_cast<float>(height) / 768.0f;
}
