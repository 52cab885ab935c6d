// Song: "velorine", our arrangement of the public-domain birthday song as an Impulse
// Tracker module (lead, harmony, bass, three pad voices, arpeggio, drums). Called by main.
// buildSong cannot fail; it returns the same module on every call.
#pragma once
#include "tools/make_assets/it_module_writer.h"

ItModule buildSong();
