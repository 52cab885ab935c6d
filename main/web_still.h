// The still at one show time, drawn into the page's canvas as intro-record --frame draws
// it: the frames before it run undrawn at the recorder's rate on a simulated clock.
#pragma once

// Once the show is open; prepares it on the first call. Each later call starts the
// swarms again from their first state, so any time can follow any other.
void drawStill(double seconds);
