// One whole frame of the show, from the clear to the presentation: swarms and photo
// cards in the fogged 3D layer, then the greeting page of the moment in pixel space.
// Called by the shell's loop; the first call runs prepareShow through beginFrame.
// Nothing here fails or allocates; without a GL context the frame draws nothing.
#pragma once
#include <cstdint>

void renderFrame();

// Draws photo card `card` (0 ... 8) on its curves when start < showSeconds < end, at
// the window's progress; any other card index draws nothing.
void drawCardInWindow(int32_t card, float start, float end);
