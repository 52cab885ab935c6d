// The recorder's show time: the shell's counter hook reads a frame number instead of
// the performance counter, and both show clocks tick once per frame. Called by the
// recorder and its tests; nothing here can fail.
//
// Frame n runs with the counter at n and both clock frequencies at F (frames per
// second), so its showSeconds is n / F. Frame 0 runs the preparation, which starts
// both clocks at 0: its frameSeconds is 0 (as the live show's first frame, whose frame
// clock starts at the end of the preparation), and every later frame's is 1 / F.
#pragma once
#include <cstdint>

// Points readShowCounter at the frame number and sets both clocks to `fps` ticks a second.
void useSimulatedClock(int fps);
// The frame that the next renderFrame draws; ticks of the clocks above.
void setSimulatedFrame(uint64_t frame);

// Frames a video of `samples` audio frames at `rate` Hz needs so that no sound is left
// over: the last frame starts before the music ends.
uint64_t framesForSamples(uint64_t samples, int rate, int fps);
// The frame a player shows at `seconds` into a video of `fps` frames per second.
uint64_t frameAtSeconds(double seconds, int fps);
