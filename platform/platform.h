// The platform seam: window and display mode, messages, GL context, counter and sleep.
// The shell is written against these functions only; platform/ implements them on SDL2
// and tests link a fake instead. Every call reports failure through its result and
// leaves a one-line reason in lastError().
#pragma once
#include <cstdint>

namespace platform {

// Message codes and values the window procedure understands.
enum : uint32_t {
    msgSize = 0x0005,        // lParam: client width in bits 0-15, height in bits 16-31
    msgClose = 0x0010,       // the close button, Alt+F4, or a termination request
    msgQuit = 0x0012,        // wParam: exit code; ends the loop
    msgKeyDown = 0x0100,     // wParam: key code
    msgSysCommand = 0x0112,  // wParam: system command
};
enum : uintptr_t {
    keyEscape = 27,
    keySpace = 32,
    sysScreenSave = 0xF140,
    sysMonitorPower = 0xF170,
};

struct Message {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

inline intptr_t packSize(int width, int height)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(width) & 0xFFFF) |
                                 ((static_cast<uint32_t>(height) & 0xFFFF) << 16));
}

// Brings up the video system under the given window class name; false without a display.
bool registerWindowClass(const char* className);
void unregisterWindowClass();
// Whether the display offers width x height at 32 bits per pixel (checked before the
// fullscreen window is made, which switches to it).
bool hasDisplayMode(int width, int height);
// A GL-capable window at the screen's top-left corner. Windowed: captioned, resizable,
// client area width x height. Fullscreen: borderless, switching the display to the mode,
// cursor hidden. The screen saver is disabled while the window exists.
bool createWindow(const char* title, int width, int height, bool fullscreen);
void destroyWindow();
// Client area in pixels, as drawn.
void drawableSize(int& width, int& height);
void showCursor(bool shown);
void restoreDisplayMode();

// Takes the next waiting message, if any. A posted quit comes after every other message.
bool peekMessage(Message& message);
void postQuitMessage(int exitCode);

// Compatibility context, double buffered, current on the calling thread.
bool createGLContext();
bool deleteGLContext();
void swapBuffers();

uint64_t counter();           // ticks
uint64_t counterFrequency();  // ticks per second
void sleepMilliseconds(uint32_t milliseconds);

const char* lastError();
// Tells the user one message, its lines apart by "\n" (none at the end): on stderr, and
// in a message box where the program has no console (Windows).
void reportError(const char* message);

}  // namespace platform
