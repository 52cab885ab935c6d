// The show's static objects and their one-time preparation.
#pragma once

// Fills every texture and swarm once, on the first frame; ends by starting the clocks.
void prepareShow();
