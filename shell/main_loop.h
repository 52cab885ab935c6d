// The program's body: window, sound, rendering context, a one-second pause, then the
// message-and-frame loop until Escape, close or the end of the music. With a start
// above 0 s the show and the music begin there (the frames before it run undrawn).
// Returns the exit code: 0 at every normal end, 1 (with one line on stderr) when no
// window can be made.
#pragma once
#include "shell/window.h"

extern bool musicStarted;

int runShow(WindowMode mode, double startSeconds = 0.0);
