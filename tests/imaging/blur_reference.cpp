/*
 * Builds integer blur taps from spread and strength, then runs a separable blur over a 1024 x 1024
 * image. The row pass writes into a scratch buffer and the column pass writes back into the image.
 * Weights come from a Gaussian sampled at 128 points, trimmed to 2 x radius taps, renormalised and
 * scaled by 16 times the whole part of strength. Each pass treats the four bytes of a pixel as
 * separate lanes and wraps around the image edges.
 */
#include "tests/imaging/blur_reference.h"

#include <cmath>

namespace {
constexpr int32_t side = 1024;
}

ReferenceTaps referenceBlurTaps(int32_t imageSide, float spread, float strength)
{
    ReferenceTaps taps;
    // Only the whole parts of spread and strength count. In the page case, spread 3 on a 1024 side
    // gives f = 12 and sigma 1.5. Any spread below 1 gives f = 0, and the taps stay unusable.
    const int32_t f = int32_t(std::trunc(spread)) * imageSide / 256;
    if (f == 0)
        return taps;
    const int32_t s = int32_t(std::trunc(strength));
    const float sigma = float(f) * 0.125f;

    float kernel[128];
    float sum = 0.0f;
    for (int j = 0; j < 128; ++j) {
        const float x = float(j - 64) / sigma;
        kernel[j] = std::exp(-x * x * 0.5f);
    }
    for (int j = 0; j < 128; ++j)
        sum += kernel[j];
    const float inverse = 1.0f / sum;
    for (int j = 0; j < 128; ++j)
        kernel[j] = kernel[j] * inverse;

    float total = 0.0f;
    int k = 64;
    // Moves inward from the kernel's outer end, adding twice each outer value. It stops at the
    // first k where that sum reaches the fixed threshold, or when k reaches 1. At k = 64 nothing
    // is added, because index 128 lies past the kernel.
    while (k > 1) {
        const float entry = k + 64 < 128 ? kernel[k + 64] : 0.0f;
        total = total + 2.0f * entry;
        k = k - 1;
        if (total >= 0.0019607844f)
            break;
    }

    float window = 0.0f;
    // Renormalises the kept window to sum to 1, so trimming the tails does not darken the result.
    for (int j = 64 - k; j < 64 + k; ++j)
        window += kernel[j];
    for (int j = 64 - k; j < 64 + k; ++j)
        kernel[j] = kernel[j] / window;

    taps.radius = k;
    for (int t = 0; t < 2 * k; ++t) {
        // Scales each weight by 16 x strength; in the page case 16 x 25 = 400, and the weights sum
        // to 398. Any weight outside 0..257 refuses the whole blur, which keeps byte x weight
        // within 16 bits (255 x 257 = 65535). Negative strength and very peaked kernels are
        // refused here.
        const float product = kernel[64 - k + t] * 16.0f * float(s);
        if (!(product >= 0.0f && product < 258.0f))
            return ReferenceTaps{};
        taps.weights.push_back(int32_t(product));
    }
    taps.usable = true;
    return taps;
}

void referencePass(const uint32_t* src, uint32_t* dst, const ReferenceTaps& taps, bool horizontal)
{
    const int k = taps.radius;
    for (int32_t m = 0; m < side; ++m) {
        for (int32_t o = 0; o < side; ++o) {
            uint32_t out = 0;
            for (int lane = 0; lane < 4; ++lane) {
                uint32_t accumulator = 0;  // unsigned 16-bit, saturating
                for (int t = 0; t < 2 * k; ++t) {
                    // Taps sit at offsets -k .. k - 1 around the output. & 1023 wraps them across
                    // the edges, which relies on side being 1024.
                    const uint32_t pixel = horizontal ? src[m * side + ((o + t - k) & 1023)]
                                                      : src[((m + t - k) & 1023) * side + o];
                    const uint32_t byte = (pixel >> (8 * lane)) & 0xFFu;
                    const uint32_t product = (byte * uint32_t(taps.weights[size_t(t)])) & 0xFFFFu;
                    // Each byte product is cut to 16 bits and added with saturation at 0xFFFF. The
                    // lane's output is the high byte, i.e. the sum divided by 256.
                    accumulator = accumulator + product > 0xFFFFu ? 0xFFFFu : accumulator + product;
                }
                out |= (accumulator >> 8) << (8 * lane);
            }
            dst[m * side + o] = out;
        }
    }
}

void referenceBlur(Image& image, float spread, float strength)
{
    // Leaves the image untouched when it has any other size or no pixels; unusable taps also leave
    // it untouched.
    if (!image.pixels || image.width != side || image.height != side)
        return;
    const ReferenceTaps taps = referenceBlurTaps(side, spread, strength);
    if (!taps.usable)
        return;
    std::vector<uint32_t> scratch(size_t(side) * side);
    referencePass(image.pixels, scratch.data(), taps, true);
    referencePass(scratch.data(), image.pixels, taps, false);
}
