// One whole frame of the show, clear to presentation: swarms and photo cards in fogged 3D,
// then the greeting page of the moment. Called by the shell's loop (the first call runs
// prepareShow through beginFrame). Nothing here fails or allocates after the first frame.
#pragma once
#include <cstdint>

void renderFrame();

// Draws photo card `card` (0 ... 8) on its curves when start < showSeconds < end, at
// the window's progress; any other card index draws nothing.
void drawCardInWindow(int32_t card, float start, float end);
