/*
 * Checks the production glow blur against the scalar reference and against hand-worked numbers.
 * The tap tests compare glowBlurTaps with referenceBlurTaps across spreads and strengths. The
 * kernel tests run each available kernel on the same seeded pages as the reference and demand
 * identical pixels. Further cases pin the single-pixel spread, saturation, wrap-around and lane
 * isolation. Refusal and the dropping of fractional parts are tested through TextPainter::blur.
 */
#include "imaging/glow_blur.h"
#include "imaging/text_painter.h"
#include "tests/imaging/blur_reference.h"
#include "tests/imaging/test_images.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

constexpr int32_t side = 1024;
// Taps of the page case (spread 3, strength 25, side 1024): radius 4, at offsets -4 .. 3, summing
// to 398.
const int32_t pageWeights[] = {3, 14, 44, 86, 107, 86, 44, 14};

std::vector<GlowBlurKernel> availableKernels()
{
    // SSE2 is always listed; AVX2 is added only when glowBlurKernelAvailable reports it.
    std::vector<GlowBlurKernel> kernels{GlowBlurKernel::Sse2};
    if (glowBlurKernelAvailable(GlowBlurKernel::Avx2))
        kernels.push_back(GlowBlurKernel::Avx2);
    return kernels;
}

std::string kernelName(GlowBlurKernel kernel)
{
    return kernel == GlowBlurKernel::Avx2 ? "AVX2" : "SSE2";
}

TEST(GlowBlurTaps, PageCaseHasEightTapsOfTheKnownWeights)
{
    GlowBlurTaps taps;
    ASSERT_TRUE(glowBlurTaps(side, 3.0f, 25.0f, taps));
    ASSERT_EQ(taps.radius, 4);
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(taps.weights[t], pageWeights[t]) << "tap " << t;
}

TEST(GlowBlurTaps, AgreeWithTheReferenceAcrossSpreadsAndStrengths)
{
    // Spread below 1, and spread 1 with strength 25, are refused, as are strength 1000 and
    // negative strength, whose weights leave 0..257. Spread -3 stays usable, because the negative
    // sigma is squared away in the Gaussian. 3.7 and 25.9 act as 3 and 25.
    const struct {
        float spread, strength;
        bool usable;
    } cases[] = {
        {3.0f, 25.0f, true},   {3.7f, 25.9f, true},  {1.0f, 16.0f, true},   {2.0f, 25.0f, true},
        {5.0f, 40.0f, true},   {16.0f, 20.0f, true}, {60.0f, 100.0f, true}, {200.0f, 3.0f, true},
        {0.9f, 25.0f, false},  {-0.5f, 25.0f, false}, {1.0f, 25.0f, false},  {3.0f, 1000.0f, false},
        {3.0f, -25.0f, false}, {-3.0f, 25.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "spread " << c.spread << " strength " << c.strength);
        GlowBlurTaps taps;
        const bool usable = glowBlurTaps(side, c.spread, c.strength, taps);
        const ReferenceTaps reference = referenceBlurTaps(side, c.spread, c.strength);
        EXPECT_EQ(usable, c.usable);
        ASSERT_EQ(reference.usable, c.usable);
        if (!usable)
            continue;
        ASSERT_EQ(taps.radius, reference.radius);
        for (int t = 0; t < 2 * taps.radius; ++t)
            EXPECT_EQ(taps.weights[t], reference.weights[size_t(t)]) << "tap " << t;
    }
}

TEST(GlowBlur, EveryKernelMatchesTheScalarReferenceOnRandomPages)
{
    const struct {
        float spread, strength;
        uint32_t mask;
        double density;
    } cases[] = {
        {3.0f, 25.0f, 0xFF000000u, 0.05},  // sparse coverage, as a text page
        {3.0f, 25.0f, 0xFFFFFFFFu, 1.0},   // dense noise in every lane: saturation everywhere
        {1.0f, 16.0f, 0xFFFFFFFFu, 0.5},
        {5.0f, 12.0f, 0x3F3F3F3Fu, 1.0},
        {16.0f, 20.0f, 0xFFFFFFFFu, 0.02},
    };
    // Each case refills the same seed for the reference and for every kernel, so all of them start
    // from identical pixels. The seed then moves on for the next case.
    uint32_t seed = 1;
    for (const auto& c : cases) {
        Image expected;
        fillNoise(expected, side, side, seed, c.mask, c.density);
        const std::vector<uint32_t> original = pixelsOf(expected);
        referenceBlur(expected, c.spread, c.strength);
        // If the reference left the page alone, matching it would prove nothing.
        ASSERT_NE(pixelsOf(expected), original) << "the reference must change the page";
        for (GlowBlurKernel kernel : availableKernels()) {
            SCOPED_TRACE(kernelName(kernel) + " seed " + std::to_string(seed));
            Image image;
            fillNoise(image, side, side, seed, c.mask, c.density);
            glowBlur(image, c.spread, c.strength, kernel);
            EXPECT_TRUE(pixelsOf(image) == pixelsOf(expected));
        }
        ++seed;
    }
}

TEST(GlowBlur, OneOpaquePixelSpreadsThreeBeforeAndFourAfterInRowsAndColumns)
{
    const int32_t row = 500, column = 700;
    // Row-pass result for an alpha byte of 255 is 255 x weight >> 8, with the taps applied in
    // reverse. For example, 255 x 107 >> 8 = 106 at the pixel itself, and 255 x 3 >> 8 = 2 four
    // columns after it.
    const int horizontal[] = {13, 43, 85, 106, 85, 43, 13, 2};  // columns p - 3 .. p + 4

    Image source;
    fillImage(source, side, side, 0);
    source.pixels[row * side + column] = 0xFF000000u;
    std::vector<uint32_t> afterRows(size_t(side) * side);
    referencePass(source.pixels, afterRows.data(), referenceBlurTaps(side, 3.0f, 25.0f), true);
    for (int32_t x = 0; x < side; ++x) {
        const int d = x - column;
        const uint32_t want = d >= -3 && d <= 4 ? uint32_t(horizontal[d + 3]) << 24 : 0u;
        EXPECT_EQ(afterRows[size_t(row) * side + size_t(x)], want) << "column " << x;
    }

    for (GlowBlurKernel kernel : availableKernels()) {
        SCOPED_TRACE(kernelName(kernel));
        Image image;
        fillImage(image, side, side, 0);
        image.pixels[row * side + column] = 0xFF000000u;
        glowBlur(image, 3.0f, 25.0f, kernel);
        for (int32_t y = 0; y < side; ++y) {
            for (int32_t x = 0; x < side; ++x) {
                const int dy = y - row, dx = x - column;
                uint32_t want = 0;
                if (dy >= -3 && dy <= 4 && dx >= -3 && dx <= 4)
                    want = uint32_t(horizontal[dx + 3] * pageWeights[4 - dy] >> 8) << 24;
                ASSERT_EQ(image.pixels[y * side + x], want) << "row " << y << " column " << x;
            }
        }
    }
}

TEST(GlowBlur, FullCoverageStaysFullAndZeroStaysZero)
{
    // All-ones saturates: 255 x 398 exceeds 0xFFFF in each lane, clamps there and comes out as
    // 0xFF. Zero has nothing to spread.
    for (uint32_t value : {0xFFFFFFFFu, 0u}) {
        for (GlowBlurKernel kernel : availableKernels()) {
            Image image;
            fillImage(image, side, side, value);
            glowBlur(image, 3.0f, 25.0f, kernel);
            EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>(size_t(side) * side, value)) << kernelName(kernel);
        }
    }
}

TEST(GlowBlur, WrapsAroundColumnsAndRows)
{
    // A whole opaque column (or row), so that even the faint fourth neighbour survives
    // the second pass, which multiplies a uniform line by 398 / 256.
    const struct {
        bool column;
        int32_t index;
        // These are the lines that turn non-zero: three before and four after the lit index, taken
        // modulo 1024. So index 0 reaches 1021, and index 1023 reaches 3.
        std::set<int32_t> reached;
    } cases[] = {
        {true, 0, {1021, 1022, 1023, 0, 1, 2, 3, 4}},
        {true, 1023, {1020, 1021, 1022, 1023, 0, 1, 2, 3}},
        {false, 0, {1021, 1022, 1023, 0, 1, 2, 3, 4}},
        {false, 1023, {1020, 1021, 1022, 1023, 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        for (GlowBlurKernel kernel : availableKernels()) {
            SCOPED_TRACE(kernelName(kernel) + (c.column ? " column " : " row ") + std::to_string(c.index));
            Image image;
            fillImage(image, side, side, 0);
            for (int32_t i = 0; i < side; ++i)
                image.pixels[c.column ? i * side + c.index : c.index * side + i] = 0xFF000000u;
            // The outermost tap leaves 255 x 3 >> 8 = 2 in each line. The uniform second pass
            // lifts that to 2 x 398 >> 8 = 3, where a lone pixel would give 2 x 107 >> 8 = 0.
            glowBlur(image, 3.0f, 25.0f, kernel);
            std::set<int32_t> reached;
            for (int32_t y = 0; y < side; ++y)
                for (int32_t x = 0; x < side; ++x)
                    if (image.pixels[y * side + x] != 0)
                        reached.insert(c.column ? x : y);
            EXPECT_EQ(reached, c.reached);
        }
    }
}

TEST(GlowBlur, RefusedCallsLeaveTheImageUnchanged)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The painter must refuse every one of these cases: sizes other than 1024 x 1024, spread below
    // 1, strengths whose weights leave 0..257, NaN, and a huge spread.
    const struct {
        int32_t width, height;
        float spread, strength;
    } cases[] = {
        {1024, 768, 3.0f, 25.0f},  {512, 512, 3.0f, 25.0f},    {2048, 2048, 3.0f, 25.0f},
        {1024, 1024, 0.9f, 25.0f}, {1024, 1024, 3.0f, 1000.0f}, {1024, 1024, 3.0f, -25.0f},
        {1024, 1024, nan, 25.0f},  {1024, 1024, 3.0f, nan},     {1024, 1024, 1.0e30f, 25.0f},
    };
    TextPainter painter;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " spread " << c.spread << " strength "
                                        << c.strength);
        Image image;
        fillNoise(image, c.width, c.height, 7);
        const std::vector<uint32_t> before = pixelsOf(image);
        // The block is also compared by address, so a refused call must not replace the pixels.
        const uint32_t* block = image.pixels;
        painter.blur(image, c.spread, c.strength);
        EXPECT_EQ(image.pixels, block);
        EXPECT_TRUE(pixelsOf(image) == before);
    }
}

// Same seed and noise in both images, so only the whole parts 3 and 25 may reach the result.
TEST(GlowBlur, OnlyTheIntegerPartsOfSpreadAndStrengthCount)
{
    TextPainter painter;
    Image whole, fractional;
    fillNoise(whole, side, side, 11, 0xFF000000u, 0.05);
    fillNoise(fractional, side, side, 11, 0xFF000000u, 0.05);
    painter.blur(whole, 3.0f, 25.0f);
    painter.blur(fractional, 3.7f, 25.9f);
    EXPECT_TRUE(pixelsOf(whole) == pixelsOf(fractional));
}

TEST(GlowBlur, LanesNeverInfluenceEachOther)
{
    for (GlowBlurKernel kernel : availableKernels()) {
        SCOPED_TRACE(kernelName(kernel));
        std::vector<uint32_t> firstLane;
        // Shifts the same noise into each of the four byte lanes. After the blur, no bit may
        // appear outside that lane, and shifting back must give exactly lane 0's result.
        for (int lane = 0; lane < 4; ++lane) {
            Image image;
            fillNoise(image, side, side, 5, 0xFFu, 0.3);
            for (int64_t i = 0; i < int64_t(side) * side; ++i)
                image.pixels[i] <<= 8 * lane;
            glowBlur(image, 3.0f, 25.0f, kernel);
            std::vector<uint32_t> shifted;
            for (uint32_t p : pixelsOf(image)) {
                ASSERT_EQ(p & ~(0xFFu << (8 * lane)), 0u) << "lane " << lane << " leaked";
                shifted.push_back(p >> (8 * lane));
            }
            if (lane == 0)
                firstLane = shifted;
            else
                EXPECT_TRUE(shifted == firstLane) << "lane " << lane << " differs from lane 0";
        }
    }
}

}  // namespace
