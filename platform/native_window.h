// What SDL leaves to each window system: the class name the system knows the show's
// window by, where the outer frame of a captioned window stands, how a program without
// a console shows its errors, and (in the browser) who sizes the window. Not
// part of the seam.
#pragma once
#include <SDL2/SDL.h>

namespace platform {

// Before the video subsystem starts.
void setWindowClassName(const char* className);
// After it has stopped.
void clearWindowClassName();
// Moves a captioned window, still hidden, so that its frame's top-left corner is at the
// screen's (0, 0); the client area then starts at the frame's border sizes.
void placeFrameAtOrigin(SDL_Window* window);
// A message box for the message (lines apart by "\n"), owned by `window` when there is
// one, where a program has no console to print to; nothing where it has one.
void showErrorBox(const char* message, SDL_Window* window);
// In the browser the page sizes the canvas the show draws on (the device's pixels of
// the 4:3 area it fits): its size now, in pixels. false where windows are sized by the
// program (the size asked for holds).
bool pageCanvasSize(int& width, int& height);
// The same size once per change, the first call included; false elsewhere.
bool pageCanvasResized(int& width, int& height);

}  // namespace platform
