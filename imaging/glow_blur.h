// Glow blur: a separable Gaussian in 16-bit fixed point that spreads and strengthens the
// greeting pages' coverage in place (TextPainter::blur calls it during preparation).
// 1024 x 1024 only; any other size, a spread below 1, or a weight outside 0..257 leaves
// the image unchanged. Static scratch, nothing allocated, not re-entrant.
#pragma once
#include "imaging/image.h"
#include <cstdint>

constexpr int32_t glowBlurSide = 1024;   // columns and rows wrap with the mask side - 1
constexpr int glowBlurMaxTaps = 128;

struct GlowBlurTaps {
    int radius = 0;                          // k: 2k taps at offsets -k .. k-1
    int32_t weights[glowBlurMaxTaps] = {};   // per byte: sum of byte * weight, then >> 8
};

// The taps for an image of the given side. False when the blur must leave the image
// unchanged (spread under 1, a weight outside 0..257, or spread too large to represent).
bool glowBlurTaps(int32_t side, float spread, float strength, GlowBlurTaps& taps);

enum class GlowBlurKernel { Sse2, Avx2 };

// Whether this CPU runs the kernel (SSE2 always; AVX2 where the CPU reports it).
bool glowBlurKernelAvailable(GlowBlurKernel kernel);

// The fastest kernel this CPU runs.
void glowBlur(Image& image, float spread, float strength);
// A chosen kernel; an unavailable one leaves the image unchanged.
void glowBlur(Image& image, float spread, float strength, GlowBlurKernel kernel);
