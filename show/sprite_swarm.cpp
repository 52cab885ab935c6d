#include "show/sprite_swarm.h"

#include "show/placed_quad.h"
#include "show/show_random.h"

#include <cmath>

namespace {

// Each respawn value is worked in double from the float draw and rounded to float once.
float scaled(double scale, double offset, float r)
{
    return static_cast<float>(scale * static_cast<double>(r) + offset);
}

}  // namespace

void Sprite::respawn()
{
    // 0.19999999f is the float difference 0.5f - 0.3f.
    halfSize = static_cast<float>(double(0.3f) + double(0.19999999f) * double(swarmRandom.next()));
    position.x = scaled(double(0.2f), 0.0, swarmRandom.next());
    position.y = scaled(6.0, -3.0, swarmRandom.next());
    position.z = static_cast<float>(double(-0.2f) - double(13.8f) * double(swarmRandom.next()));
    velocity.x = scaled(4.0, -2.0, swarmRandom.next());
    velocity.y = scaled(1.0, -0.5, swarmRandom.next());
    velocity.z = scaled(0.5, 0.0, swarmRandom.next());
    rotation.x = scaled(360.0, 0.0, swarmRandom.next());
    rotation.y = scaled(360.0, 0.0, swarmRandom.next());
    rotation.z = scaled(360.0, 0.0, swarmRandom.next());
    spin.x = scaled(100.0, 0.0, swarmRandom.next());
    spin.y = scaled(100.0, 0.0, swarmRandom.next());
    spin.z = scaled(100.0, 0.0, swarmRandom.next());
}

void Sprite::draw() const
{
    drawPlacedQuad(position, rotation, halfSize, halfSize, 0.0f);
}

void Sprite::advance(float dt)
{
    position = position + velocity * dt;
    rotation = rotation + spin * dt;
    if (std::fabs(position.x) > spriteBandHalfWidth)
        respawn();
}

void SpriteSwarm::init(int32_t count)
{
    sprites.resize(count > 0 ? static_cast<size_t>(count) : 0u);
    for (Sprite& s : sprites)
        s.respawn();
    // Ten passes of dt = 1 are 50 s of show time: enough to spread x over the band.
    for (int pass = 0; pass < 10; ++pass)
        for (Sprite& s : sprites)
            s.advance(1.0f);
}

void SpriteSwarm::drawAndAdvance(float dt)
{
    for (Sprite& s : sprites) {
        s.draw();
        s.advance(dt);
    }
}

void SpriteSwarm::advance(float dt)
{
    for (Sprite& s : sprites)
        s.advance(dt);
}
