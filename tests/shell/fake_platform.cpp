/*
 * Implements the platform and sound functions against one global FakePlatform: a test sets the
 * answers in its fields, runs the code, then reads back fake.calls, the ordered text of each
 * recorded call. Most functions append one record and return a scripted field. drawableSize, the
 * counters, the error texts and reportError record nothing. peekMessage serves the queued messages
 * first and then a posted quit, once. resetFake restores every default between tests.
 */
#include "tests/shell/fake_platform.h"

#include "platform/sound.h"

#include <algorithm>
#include <cstdio>

FakePlatform fake;

void resetFake()
{
    // Assigning a value-initialised struct restores each scripted default and empties calls,
    // messages and the quit and ask counters in one step.
    fake = FakePlatform{};
}

bool FakePlatform::called(const std::string& name) const
{
    // Matching is on the whole string, so "play 7" does not match a recorded "play 7 restart".
    return indexOf(name) >= 0;
}

int FakePlatform::indexOf(const std::string& name) const
{
    auto it = std::find(calls.begin(), calls.end(), name);
    // Tests compare these positions to check order; an absent call gives -1, which is below every
    // present position.
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

namespace platform {

bool registerWindowClass(const char* className)
{
    fake.calls.push_back(std::string("register ") + className);
    // displayPresent doubles as the result of registering, so a test without a display fails at
    // the very first call.
    return fake.displayPresent;
}
void unregisterWindowClass() { fake.calls.push_back("unregister"); }
bool hasDisplayMode(int width, int height)
{
    fake.calls.push_back("mode " + std::to_string(width) + "x" + std::to_string(height));
    return fake.modeAvailable;
}
bool createWindow(const char* title, int width, int height, bool fullscreen)
{
    fake.calls.push_back(std::string("window ") + title + " " + std::to_string(width) + "x" +
                         std::to_string(height) + (fullscreen ? " fullscreen" : " windowed"));
    return fake.windowCreates;
}
void destroyWindow() { fake.calls.push_back("destroy window"); }
void drawableSize(int& width, int& height)
{
    // Only the scripted client size is handed back; nothing is recorded, so it never appears in
    // order checks.
    width = fake.clientWidth;
    height = fake.clientHeight;
}
void showCursor(bool shown) { fake.calls.push_back(shown ? "show cursor" : "hide cursor"); }
void restoreDisplayMode() { fake.calls.push_back("restore mode"); }

bool peekMessage(Message& message)
{
    // Queued messages always come before a posted quit, and each is recorded by its numeric code,
    // e.g. "message 256".
    if (!fake.messages.empty()) {
        message = fake.messages.front();
        fake.messages.pop_front();
        fake.calls.push_back("message " + std::to_string(message.message));
        return true;
    }
    if (fake.quitPosted) {
        // Cleared on delivery, so one postQuitMessage yields exactly one quit message.
        fake.quitPosted = false;
        message = Message{msgQuit, static_cast<uintptr_t>(fake.quitCode), 0};
        fake.calls.push_back("message quit");
        return true;
    }
    return false;
}
void postQuitMessage(int exitCode)
{
    fake.calls.push_back("post quit");
    fake.quitPosted = true;
    fake.quitCode = exitCode;
}

bool createGLContext()
{
    fake.calls.push_back("create context");
    return fake.contextCreates;
}
bool deleteGLContext()
{
    fake.calls.push_back("delete context");
    return true;
}
void swapBuffers() { fake.calls.push_back("swap"); }

// The counter never moves on its own; a test advances time by changing counterValue.
uint64_t counter() { return fake.counterValue; }
uint64_t counterFrequency() { return fake.frequency; }
void sleepMilliseconds(uint32_t milliseconds) { fake.calls.push_back("sleep " + std::to_string(milliseconds)); }
const char* lastError() { return "scripted failure"; }
void reportError(const char* line) { std::fprintf(stderr, "%s\n", line); }

}  // namespace platform

namespace sound {

bool init(int device, uint32_t rate, uint32_t, void*, const void*)
{
    fake.calls.push_back("sound init " + std::to_string(device) + " " + std::to_string(rate));
    return fake.soundDevice;
}
MusicHandle musicLoad(bool, const void* file, uint64_t, uint32_t, uint32_t flags, uint32_t)
{
    // The file pointer is read as a C string naming the module, giving records like "music load
    // velorine.it 1024".
    fake.calls.push_back(std::string("music load ") + static_cast<const char*>(file) + " " + std::to_string(flags));
    return fake.musicHandle;
}
bool start()
{
    fake.calls.push_back("sound start");
    return true;
}
bool musicSetPosition(MusicHandle handle, double seconds)
{
    char at[32];
    // %g prints 2.5 as "2.5" and 0 as "0", matching records such as "position 7 2.5".
    std::snprintf(at, sizeof at, "%g", seconds);
    fake.calls.push_back("position " + std::to_string(handle) + " " + at);
    return true;
}
bool channelPlay(MusicHandle handle, bool restart)
{
    fake.calls.push_back("play " + std::to_string(handle) + (restart ? " restart" : ""));
    return true;
}
uint32_t channelIsActive(MusicHandle)
{
    fake.calls.push_back("is active");
    // Post-increment counts every ask since reset: with activeFrames 3 the first three calls
    // answer 1 and every later call 0.
    return fake.isActiveAsked++ < fake.activeFrames ? 1 : 0;
}
bool stop()
{
    fake.calls.push_back("sound stop");
    return true;
}
const char* soundError() { return "scripted sound failure"; }

}  // namespace sound
