// ShowRandom: the show's 15-bit linear congruential generator, and its two streams.
// swarmRandom feeds only the sprites' respawns, cardRandom only the photo cards'
// construction, so neither stream shifts the other. Cannot fail.
#pragma once
#include <cstdint>

struct ShowRandom {
    uint32_t state;  // 0 ... 32767 after the first step

    // Next value in 0 ... 32767 / 32678 (= 1.0027236): the divisor is 32678, not 32768,
    // and the layout of every path and swarm depends on it.
    float next();
};

constexpr uint32_t showRandomSeed = 31337303;

// Seed showRandomSeed. Constant-initialised, so they hold their seed before any static
// constructor (the photo cards draw from cardRandom during static construction).
extern ShowRandom swarmRandom;
extern ShowRandom cardRandom;
