// Synth: the module's instruments, synthesised as 16-bit samples from fixed formulas.
// Called by the song builder; pure functions of nothing, so every run gives the same
// samples. Nothing here fails.
#pragma once
#include "tools/make_assets/it_module_writer.h"

namespace synth {

// Tonal samples hold whole cycles of kCycle frames, played so that note C-5 (60) sounds
// at middle C (261.63 Hz); their loops then join without a click.
constexpr int kCycle = 256;
constexpr uint32_t kTonalRate = 66976;  // Hz, kCycle * 261.6256 rounded
constexpr uint32_t kDrumRate = 44100;   // Hz; drums are played at C-5

ItSample lead();   // soft square, short attack, sustained
ItSample bell();   // music box / glockenspiel, decays by itself
ItSample bass();   // plucked saw whose brightness settles, sustained
ItSample pad();    // two detuned saws, slow attack, sustained
ItSample kick();
ItSample snare();
ItSample hihat();
ItSample crash();

}  // namespace synth
