/*
 * Tests Sprite and SpriteSwarm through the null GL seam: how many draws from swarmRandom a respawn
 * takes and in what order, where init's warm-up leaves the sprites, when a sprite leaves its band
 * in x and respawns, and which GL calls a draw emits. SetUp reseeds swarmRandom and clears the GL
 * log before every test, because sprites share that stream and the tests compare exact values and
 * exact call counts.
 */
#include "show/show_random.h"
#include "show/sprite_swarm.h"
#include "tests/show/null_gl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class SpriteSwarmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        swarmRandom.state = 31337303;
        nullgl::clear();
    }
};

// Bytewise, so a sprite counts as unchanged only if every field keeps its exact bits.
bool sameSprite(const Sprite& a, const Sprite& b)
{
    return std::memcmp(&a, &b, sizeof(Sprite)) == 0;
}

// Expected values worked independently (float draws, double arithmetic, one rounding).
TEST_F(SpriteSwarmTest, RespawnTakesThirteenDrawsInMemberOrder)
{
    Sprite s;
    s.respawn();
    const float expected[] = {0.401940137f, 0.0400575325f, 2.41024542f, -6.89391661f, -0.612889409f,
                              0.0201358795f, 0.40170756f, 318.676788f, 169.126617f, 145.870621f,
                              80.3047867f, 16.1178761f, 50.2723579f};
    // Listed in member order, which is the order respawn draws them in.
    const float got[] = {s.halfSize, s.position.x, s.position.y, s.position.z, s.velocity.x,
                         s.velocity.y, s.velocity.z, s.rotation.x, s.rotation.y, s.rotation.z,
                         s.spin.x, s.spin.y, s.spin.z};
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ(got[i], expected[i]) << "draw " << i + 1;
    // Thirteen draws from the same seed must land on the same state, so respawn takes no more and
    // no fewer.
    ShowRandom replay{31337303};
    for (int i = 0; i < 13; ++i)
        replay.next();
    EXPECT_EQ(swarmRandom.state, replay.state);
}

TEST_F(SpriteSwarmTest, WarmUpSpreadsTheSpritesOverTheBand)
{
    SpriteSwarm swarm;
    swarm.init(104);
    ASSERT_EQ(swarm.size(), 104u);
    // Extremes start at 0, so passing the checks below shows sprites went both ways.
    float lowest = 0.0f, highest = 0.0f;
    for (size_t i = 0; i < swarm.size(); ++i) {
        // Every sprite ends inside the band, since any that left it was respawned.
        EXPECT_LE(std::fabs(swarm[i].position.x), 8.0f);
        lowest = std::fmin(lowest, swarm[i].position.x);
        highest = std::fmax(highest, swarm[i].position.x);
    }
    // Freshly respawned sprites sit in 0 ... 0.2; after 50 s they reach both ends.
    EXPECT_LT(lowest, -6.0f);
    EXPECT_GT(highest, 6.0f);
    EXPECT_EQ(nullgl::log.size, 0u) << "init draws nothing";
}

TEST_F(SpriteSwarmTest, BandEdgeIsInclusive)
{
    const struct {
        float x;
        bool respawns;
    } cases[] = {{8.0f, false}, {-8.0f, false}, {std::nextafter(8.0f, 9.0f), true},
                 {std::nextafter(-8.0f, -9.0f), true}, {100.0f, true}};
    for (const auto& c : cases) {
        Sprite s;
        s.position = {c.x, 50.0f, -50.0f};  // far out in y and z: only x counts
        s.halfSize = 0.25f;
        const uint32_t before = swarmRandom.state;
        // A zero step moves nothing, so only the band test can cause a respawn, seen as the random
        // state moving and x changing.
        s.advance(0.0f);
        EXPECT_EQ(swarmRandom.state != before, c.respawns) << "x = " << c.x;
        EXPECT_EQ(s.position.x != c.x, c.respawns) << "x = " << c.x;
    }
}

TEST_F(SpriteSwarmTest, LeavingSpriteIsDrawnOnceMoreAtItsOldState)
{
    SpriteSwarm swarm;
    swarm.init(1);
    swarm[0].position.x = 7.5f;
    swarm[0].velocity.x = 1.0f;
    swarm.drawAndAdvance(1.0f);  // drawn at 7.5, moves to 8.5, respawns
    // Exactly one Translate, so the first one found is this sprite's.
    ASSERT_EQ(nullgl::log.count(nullgl::Op::Translate), 1u);
    size_t i = 0;
    while (nullgl::log.calls[i].op != nullgl::Op::Translate)
        ++i;
    EXPECT_EQ(nullgl::log.calls[i].v[0], 7.5f);
    // Respawned sprites start in 0 ... 0.2; 0.21 leaves room for rounding.
    EXPECT_LE(swarm[0].position.x, 0.21f);  // respawned near x = 0
    EXPECT_GE(swarm[0].position.x, 0.0f);
}

TEST_F(SpriteSwarmTest, ZeroStepChangesNothing)
{
    SpriteSwarm swarm;
    swarm.init(100);
    Sprite before[100];
    for (size_t i = 0; i < 100; ++i)
        before[i] = swarm[i];
    const uint32_t state = swarmRandom.state;
    swarm.drawAndAdvance(0.0f);
    for (size_t i = 0; i < 100; ++i)
        EXPECT_TRUE(sameSprite(before[i], swarm[i])) << "sprite " << i;
    EXPECT_EQ(swarmRandom.state, state);
    // Each of the 100 sprites is still drawn once, one Begin each.
    EXPECT_EQ(nullgl::log.count(nullgl::Op::Begin), 100u);
}

TEST_F(SpriteSwarmTest, EmptyOrNegativeCountDrawsNothing)
{
    // A negative count is treated as no sprites, and the unchanged state shows init took no draws.
    for (int32_t count : {0, -5}) {
        SpriteSwarm swarm;
        swarm.init(count);
        swarm.drawAndAdvance(1.0f);
        EXPECT_EQ(swarm.size(), 0u);
        EXPECT_EQ(nullgl::log.size, 0u);
        EXPECT_EQ(swarmRandom.state, 31337303u);
    }
}

TEST_F(SpriteSwarmTest, DrawEmitsOneTexturedSquareInItsOwnFrame)
{
    Sprite s;
    s.position = {1.0f, 2.0f, -3.0f};
    s.rotation = {10.0f, 20.0f, 30.0f};
    s.halfSize = 0.5f;
    s.draw();
    using nullgl::Op;
    const struct {
        Op op;
        float v[4];
    } expected[] = {
        {Op::PushMatrix, {}},
        {Op::Translate, {1, 2, -3}},
        {Op::Rotate, {10, 1, 0, 0}},
        {Op::Rotate, {20, 0, 1, 0}},
        {Op::Rotate, {30, 0, 0, 1}},
        {Op::Begin, {}},
        {Op::TexCoord, {0, 0}},
        {Op::Vertex, {-0.5f, -0.5f, 0}},
        {Op::TexCoord, {1, 0}},
        {Op::Vertex, {0.5f, -0.5f, 0}},
        {Op::TexCoord, {1, 1}},
        {Op::Vertex, {0.5f, 0.5f, 0}},
        {Op::TexCoord, {0, 1}},
        {Op::Vertex, {-0.5f, 0.5f, 0}},
        {Op::End, {}},
        {Op::PopMatrix, {}},
    };
    ASSERT_EQ(nullgl::log.size, std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(nullgl::log.calls[i].op, expected[i].op) << "call " << i;
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(nullgl::log.calls[i].v[j], expected[i].v[j]) << "call " << i << " argument " << j;
    }
    // Call 5 is Begin, whose mode must be quads.
    EXPECT_EQ(nullgl::log.calls[5].e, GLenum(GL_QUADS));
    // A sprite's draw sets no colour and binds no texture.
    EXPECT_EQ(nullgl::log.count(nullgl::Op::Color) + nullgl::log.count(nullgl::Op::BindTexture), 0u);
}

}  // namespace
