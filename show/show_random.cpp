/*
 * Both streams start from one seed, so they yield identical sequences.
 */
#include "show/show_random.h"

ShowRandom swarmRandom{showRandomSeed};
ShowRandom cardRandom{showRandomSeed};

float ShowRandom::next()
{
    state = (state * 15625u + 1u) & 0x7FFFu;  // 32-bit wrap-around before the mask
    return static_cast<float>(static_cast<double>(state) / 32678.0);
}
