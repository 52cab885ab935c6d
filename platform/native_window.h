// What SDL leaves to each window system: the class name the system knows the show's
// window by, where the outer frame of a captioned window stands, and how a program
// without a console shows its one-line errors. Not part of the seam.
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
// A message box for the line, owned by `window` when there is one, where a program has
// no console to print to; nothing where it has one.
void showErrorBox(const char* line, SDL_Window* window);

}  // namespace platform
