// The program's body: window, sound, rendering context, a one-second pause, then the
// message-and-frame loop until Escape, close or the end of the music. With a start
// above 0 s the show and the music begin there (the frames before it run undrawn).
// Returns the exit code: 0 at every normal end, 1 (with one line on stderr) when no
// window can be made.
//
// runShow is the loop in one call. Hosts that call the program once per displayed frame
// (the web page) use its pieces instead: openShow, then (after their own pause)
// startShow, then showStep once per call until it returns false, then closeShow. The
// rules are the same ones: one message a turn, a frame only when none waits, the music
// right after the first frame, the end with the music. Each openShow begins a new show:
// the loop's state, the preparation (the context is new) and the time marks start over.
#pragma once
#include "shell/window.h"

int runShow(WindowMode mode, double startSeconds = 0.0);

// Window, sound (the module loaded, the device started) and rendering context. false
// (with one line reported) when no window can be made; closeShow then returns 1.
bool openShow(WindowMode mode, double startSeconds);
// The undrawn frames up to the start, when it is later than 0.
void startShow();
// What one turn of the loop did.
enum class ShowTurn { message, frame, ended };
ShowTurn showTurn();
// Turns until one frame has been drawn (true) or the show has ended (false).
bool showStep();
// Withdraws and deletes the context; the exit code.
int closeShow();
// Whether the opened show has its music (false: it runs silent until Escape).
bool showHasMusic();
