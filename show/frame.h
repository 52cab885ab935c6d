// One whole frame of the show, from the clear to the presentation.
#pragma once

void renderFrame();
