// One whole frame of the show, clear to presentation: swarms and photo cards in fogged 3D,
// then the greeting page of the moment. Called by the shell's loop (the first call runs
// prepareShow through beginFrame). Nothing here fails or allocates after the first frame.
#pragma once
#include <cstdint>

void renderFrame();

// Everything renderFrame changes except the picture, for starting later than show time
// 0: the preparation on the first call, the clocks, the clear colour, the swarms by the
// same step in the same order, and the white a drawn page leaves current. The sprites
// end bit-identical to drawn frames'; needs the rendering context, draws nothing.
void skipFrame();

// Draws photo card `card` (0 ... 8) on its curves when start < showSeconds < end, at
// the window's progress; any other card index draws nothing.
void drawCardInWindow(int32_t card, float start, float end);
