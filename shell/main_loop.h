// The program's body: window, sound, rendering context, a one-second pause, then the
// message-and-frame loop until Escape, close or the end of the music.
// Returns the exit code: 0 at every normal end, 1 (with one line on stderr) when no
// window can be made.
#pragma once

extern bool musicStarted;

int runShow();
