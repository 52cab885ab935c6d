/*
 * Tests the card-flight curve and PhotoCard against exact numbers. curvePoint is checked at its
 * ends and at worked points; PhotoCard's constructor against the values the seeded cardRandom
 * stream must yield; draw against the exact sequence of GL calls captured by the null GL log.
 * Construction draws from the shared cardRandom stream, so each card test reseeds it first, and
 * the draw test clears the log before every draw so the log holds only that draw's calls.
 */
#include "show/photo_card.h"
#include "show/show_random.h"
#include "tests/show/null_gl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// For results of float arithmetic whose last bits depend on rounding.
void expectNear(const Vector3& got, const Vector3& want, float tolerance)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Bitwise-equal floats, for points that must come back unchanged or were worked with the same
// roundings.
void expectEqual(const Vector3& got, const Vector3& want)
{
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
}

TEST(CurvePoint, PassesThroughTheInnerControlPoints)
{
    const Vector3 points[][4] = {
        {{3.1f, 0, -5}, {0, 0, 0}, {0, 0, 0}, {-2.9f, 0, -5}},
        {{1.5f, -2.25f, 7}, {0.1f, 0.2f, 0.3f}, {-4, 5, -6}, {9, 9, 9}},
        {{-360, 218.45f, 5}, {-1e-3f, 1e3f, 3.3f}, {2, 2, 2}, {0, 0, 0}},
    };
    for (const auto& p : points) {
        // t = 0 must give p1 to the bit; t = 1 is allowed 1e-3 from p2.
        expectEqual(curvePoint(p[0], p[1], p[2], p[3], 0.0f), p[1]);
        expectNear(curvePoint(p[0], p[1], p[2], p[3], 1.0f), p[2], 1e-3f);
    }
}

TEST(CurvePoint, CardFlightThroughTheOrigin)
{
    // Both inner points are the origin, as for a card, so t = 0 and t = 1 both sit at the origin
    // and t outside [0, 1] carries the card in from one side and out to the other.
    const Vector3 from{3.1f, 0, -5}, via{0, 0, 0}, to{-2.9f, 0, -5};
    const struct {
        float t;
        Vector3 at;
    } cases[] = {
        {-0.77f, {5.26f, 0, -3.41f}},    // arriving from the right
        {0.5f, {-0.0125f, 0, 0.625f}},   // towards the viewer between the two passes
        {2.2603f, {-14.90f, 0, -7.12f}}, // leaving to the left
    };
    for (const auto& c : cases) {
        const Vector3 p = curvePoint(from, via, via, to, c.t);
        expectNear(p, c.at, 0.01f);
    }
    // 0.625 is exactly representable, so z at t = 0.5 is checked without tolerance.
    EXPECT_EQ(curvePoint(from, via, via, to, 0.5f).z, 0.625f);
}

// Expected values worked independently, each float product and sum rounded.
TEST(PhotoCard, ConstructionTakesFifteenDraws)
{
    // Reseeding makes both cards' draws start from the same point in the stream the expected
    // values were worked from.
    cardRandom.state = 31337303;
    PhotoCard first;
    PhotoCard second;
    expectEqual(first.moveFrom, {3.10194016f, -0.59942472f, -5.8034153f});
    expectEqual(first.moveTo, {-2.90298676f, -0.306444705f, -5.04027176f});
    expectEqual(first.turnFrom, {218.458862f, 277.353577f, -21.7467651f});
    expectEqual(first.turnTo, {1.96096802f, -12.8233032f, 17.692627f});
    expectEqual(first.turnVia, {0, 0, 0});
    expectEqual(first.moveVia, {0, 0, 0});
    // The second card starts at draw 16: draws 10 to 12 were taken though unused.
    expectEqual(second.moveFrom, {3.18903852f, -0.860946178f, -4.75016832f});
    expectEqual(second.turnTo, {45.4764404f, -190.873383f, -214.118362f});
    // A new card has unit size and no texture name until one is assigned.
    EXPECT_EQ(first.size, 1.0f);
    EXPECT_EQ(first.name, 0u);
}

TEST(PhotoCard, DrawPlacesItsOwnTexturedQuadOnBothCurves)
{
    cardRandom.state = 31337303;
    PhotoCard card;
    // A nonzero name, so the first BindTexture can be told apart from the final unbind to 0.
    card.name = 42;
    // Before 0, both ends, between them and past 1: arriving, at the origin, in flight and
    // leaving.
    const float ts[] = {-0.77f, 0.0f, 0.37f, 1.0f, 2.2603f};
    for (float t : ts) {
        nullgl::clear();
        card.draw(t);
        // draw must store exactly these curve points as position and rotation, compared bitwise
        // below.
        const Vector3 at = curvePoint(card.moveFrom, card.moveVia, card.moveVia, card.moveTo, t);
        const Vector3 turn = curvePoint(card.turnFrom, card.turnVia, card.turnVia, card.turnTo, t);
        expectEqual(card.position, at);
        expectEqual(card.rotation, turn);

        using nullgl::Op;
        const float w = 1.33f;
        const struct {
            Op op;
            float v[4];
        } expected[] = {
            {Op::BindTexture, {42}},
            {Op::PushMatrix, {}},
            {Op::Translate, {at.x, at.y, at.z}},
            {Op::Rotate, {turn.x, 1, 0, 0}},
            {Op::Rotate, {turn.y, 0, 1, 0}},
            {Op::Rotate, {turn.z, 0, 0, 1}},
            {Op::Begin, {}},
            {Op::TexCoord, {0, 1}},
            {Op::Vertex, {-w, -1, 0}},
            {Op::TexCoord, {1, 1}},
            {Op::Vertex, {w, -1, 0}},
            {Op::TexCoord, {1, 0}},
            {Op::Vertex, {w, 1, 0}},
            {Op::TexCoord, {0, 0}},
            {Op::Vertex, {-w, 1, 0}},
            {Op::End, {}},
            {Op::PopMatrix, {}},
            {Op::BindTexture, {0}},
        };
        // Checked as ASSERT so a short log stops the test before reading entries past log.size.
        ASSERT_EQ(nullgl::log.size, std::size(expected)) << "t = " << t;
        for (size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(nullgl::log.calls[i].op, expected[i].op) << "call " << i;
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(nullgl::log.calls[i].v[j], expected[i].v[j]) << "t " << t << " call " << i;
        }
    }
    // At t = 0 and t = 1 the card sits at the origin, flat and facing the viewer.
    card.draw(0.0f);
    expectEqual(card.position, {0, 0, 0});
    expectEqual(card.rotation, {0, 0, 0});
    card.draw(1.0f);
    expectNear(card.position, {0, 0, 0}, 1e-5f);
    expectNear(card.rotation, {0, 0, 0}, 1e-3f);
    card.name = 0;  // no GL texture behind it
}

}  // namespace
