// Hands the show to the shell through the show hooks: its preparation, its frame, and the
// rendering context's coming and going for the textures. Used by every program, the
// recorder's page test and its benchmark; nothing here can fail.
#pragma once

void wireShow();
