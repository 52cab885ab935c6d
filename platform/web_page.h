// The web page around the program (the browser build only): the page calls the program
// once per displayed frame, and hears of the show's progress through Module.onShowEvent
// (the page's script; ignored when it has none). Called by the page's entry in main/.
#pragma once

namespace platform {

// step runs once per frame the browser displays, from the next one on, until
// stopEachFrame. Returns at once.
void runEachFrame(void (*step)());
void stopEachFrame();
// Module.onShowEvent(event, value): "ready", "still", "frame" (value: show seconds),
// "end" (value: exit code), "silent" (the show has no music).
void tellPage(const char* event, double value);
// Before the window is made: the program hears keys only from its canvas, so that a page
// around it that never focuses the canvas (the maker's forms) keeps every key for itself.
void hearNoKeys();

}  // namespace platform
