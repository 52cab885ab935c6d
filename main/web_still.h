// The show drawn into the page's canvas on the recorder's simulated clock: the still at
// one show time, as intro-record --frame draws it (the frames before it run undrawn at
// the recorder's rate), or a video's frames one after another, as intro-record draws them.
#pragma once
#include <cstdint>

// Once the show is open; prepares it on the first call. Each later call starts the
// swarms again from their first state, so any time can follow any other.
void drawStill(double seconds);

// Frame n of a video at `fps` frames a second (show time n / fps). Frame 0 starts the
// show from its beginning; the others must follow in order, each moving the swarms on by
// one step. A still drawn between two frames ends the video: it starts again at 0.
void drawVideoFrame(uint64_t frame, int fps);
