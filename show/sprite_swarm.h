// Sprite and SpriteSwarm: the drifting, tumbling note squares of the show's background.
// prepareShow fills the swarms (init), renderFrame draws and advances them with the
// swarm's texture already bound. Nothing here binds, sets GL state or reports failure.
#pragma once
#include "show/vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Sprite {
    Vector3 position;   // centre, in the caller's modelview frame
    Vector3 velocity;   // position change per unit of dt
    Vector3 rotation;   // degrees about X, then Y, then Z; never wrapped
    Vector3 spin;       // rotation change per unit of dt, degrees
    float halfSize = 0.0f;

    // Thirteen draws from swarmRandom: a fresh place near x = 0, speed and tumbling.
    void respawn();
    // One textured GL_QUADS square with the current binding and colour.
    void draw() const;
    // Moves and turns by dt; respawns once |x| is strictly beyond the band's edge.
    void advance(float dt);
};

// |position.x| up to this stays in the band; beyond it the sprite respawns.
constexpr float spriteBandHalfWidth = 8.0f;

class SpriteSwarm {
public:
    // count sprites (a negative count is taken as 0), respawned in array order, then
    // ten warm-up passes of dt = 1 so they spread over the whole band.
    void init(int32_t count);
    // Draws each sprite at its current state, then advances it; allocates nothing.
    void drawAndAdvance(float dt);
    // The same motion without the drawing, for frames that are not shown.
    void advance(float dt);

    size_t size() const { return sprites.size(); }
    const Sprite& operator[](size_t i) const { return sprites[i]; }
    Sprite& operator[](size_t i) { return sprites[i]; }

private:
    std::vector<Sprite> sprites;  // contiguous, visited in index order
};
