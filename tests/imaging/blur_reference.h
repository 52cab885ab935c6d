// Scalar reference of the glow blur for the tests and the benchmark: the same integer
// arithmetic written plainly, one tap and one byte lane at a time, so that the SIMD
// kernels can be held to it byte for byte. Slow; allocates its scratch per call.
#pragma once
#include "imaging/image.h"
#include <cstdint>
#include <vector>

struct ReferenceTaps {
    bool usable = false;           // false: the blur leaves the image unchanged
    int radius = 0;                // taps at offsets -radius .. radius - 1
    std::vector<int32_t> weights;  // 2 * radius entries
};

ReferenceTaps referenceBlurTaps(int32_t side, float spread, float strength);

// One pass along rows (horizontal) or columns of a 1024 x 1024 image, src into dst.
void referencePass(const uint32_t* src, uint32_t* dst, const ReferenceTaps& taps, bool horizontal);

// Both passes in place; leaves images the blur refuses unchanged.
void referenceBlur(Image& image, float spread, float strength);
