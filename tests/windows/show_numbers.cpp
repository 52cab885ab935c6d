// show_numbers: the note swarms and photo cards after a few hundred frames at a fixed
// frame time, every float printed as its bit pattern, so that the Linux and the Windows
// build can be compared exactly. Runs the show's own objects with no GL context (every
// draw call goes nowhere).
#include "show/show_objects.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

void printBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf(" %08x", static_cast<unsigned>(bits));
}

void printVector(const char* name, const Vector3& v)
{
    std::printf(" %s", name);
    printBits(v.x);
    printBits(v.y);
    printBits(v.z);
}

}  // namespace

int main()
{
    constexpr int frames = 400;
    constexpr float frameTime = 1.0f / 60.0f;
    prepareNoteSwarms();
    float t = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
        for (SpriteSwarm& swarm : noteSwarms)
            swarm.drawAndAdvance(frameTime);
        // Each card flies its whole curve in six seconds, as in its window.
        for (PhotoCard& card : photoCards)
            card.draw(t / 6.0f);
        t += frameTime;
    }
    for (int i = 0; i < noteCount; ++i) {
        for (size_t k = 0; k < noteSwarms[i].size(); ++k) {
            const Sprite& s = noteSwarms[i][k];
            std::printf("swarm %d sprite %zu", i, k);
            printVector("position", s.position);
            printVector("velocity", s.velocity);
            printVector("rotation", s.rotation);
            printVector("spin", s.spin);
            std::printf(" half");
            printBits(s.halfSize);
            std::printf("\n");
        }
    }
    for (int k = 0; k < photoCardCount; ++k) {
        const PhotoCard& c = photoCards[k];
        std::printf("card %d", k);
        printVector("position", c.position);
        printVector("rotation", c.rotation);
        printVector("from", c.moveFrom);
        printVector("via", c.moveVia);
        printVector("to", c.moveTo);
        std::printf(" size");
        printBits(c.size);
        std::printf("\n");
    }
    std::printf("time");
    printBits(t);
    std::printf("\n");
    return 0;
}
