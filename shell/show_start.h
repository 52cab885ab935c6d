// Starting the live show later than show time 0, for previewing one moment: the
// live programs' command line, and the undrawn frames that bring the show there.
#pragma once
#include "shell/show_seconds.h"

#include <string>

// The latest start accepted, seconds: far past the music, yet skipped in moments.
constexpr double latestShowStart = 3600.0;

// argv[0] is the program; the only option is --from SECONDS (0 when absent). On bad
// input: false, `startSeconds` untouched and a one-line reason.
bool parseShowStart(int argc, const char* const* argv, double& startSeconds, std::string& error);

// The frames before `seconds`, at 60 a second, run undrawn through the show's skipFrame
// hook on a counter stepped one frame at a time (preparation included), so the swarms
// move exactly as the recorder moves them; then both clocks restart on the real counter
// with the show clock at `seconds`. Needs the rendering context. The preparation may
// have run before (the web page's start screen): the skipped frames are the same.
void skipShowTo(double seconds);
