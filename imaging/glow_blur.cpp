#include "imaging/glow_blur.h"

#include <cmath>
#include <cstring>
#include <immintrin.h>

#if !defined(__SSE2__)
#error "the glow blur needs SSE2"
#endif

namespace {

constexpr int32_t side = glowBlurSide;
constexpr int32_t wrapMask = side - 1;
constexpr int maxRadius = glowBlurMaxTaps / 2;
constexpr int32_t maxWeight = 257;  // 255 * 257 = 65535 still fits a 16-bit lane

// Horizontal pass result, same row-major layout as the image.
alignas(64) uint32_t blurScratch[side * side];
// One source row with maxRadius wrapped pixels on either side, so that every tap of
// the horizontal pass is a plain unaligned load.
alignas(64) uint32_t paddedRow[maxRadius + side + maxRadius];

float kernelEntry(const float* kernel, int offset)
{
    return offset >= maxRadius ? 0.0f : kernel[offset + maxRadius];
}

void padRow(const uint32_t* row, int radius)
{
    // paddedRow[j] = row[(j - radius) & wrapMask] for j in 0 .. side + 2 radius - 1
    std::memcpy(paddedRow, row + side - radius, size_t(radius) * 4u);
    std::memcpy(paddedRow + radius, row, size_t(side) * 4u);
    std::memcpy(paddedRow + radius + side, row, size_t(radius) * 4u);
}

// Eight 16-bit lanes hold two pixels; four pixels per step.
void blurSse2(uint32_t* image, const GlowBlurTaps& taps)
{
    const int k = taps.radius;
    const int n = 2 * k;
    __m128i weights[glowBlurMaxTaps];
    for (int t = 0; t < n; ++t)
        weights[t] = _mm_set1_epi16(int16_t(taps.weights[t]));
    const __m128i zero = _mm_setzero_si128();

    for (int32_t m = 0; m < side; ++m) {
        padRow(image + m * side, k);
        uint32_t* out = blurScratch + m * side;
        for (int32_t o = 0; o < side; o += 4) {
            __m128i acc0 = zero, acc1 = zero;
            for (int t = 0; t < n; ++t) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(paddedRow + o + t));
                acc0 = _mm_adds_epu16(acc0, _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), weights[t]));
                acc1 = _mm_adds_epu16(acc1, _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), weights[t]));
            }
            const __m128i packed = _mm_packus_epi16(_mm_srli_epi16(acc0, 8), _mm_srli_epi16(acc1, 8));
            _mm_store_si128(reinterpret_cast<__m128i*>(out + o), packed);
        }
    }

    const uint32_t* rows[glowBlurMaxTaps];
    for (int32_t m = 0; m < side; ++m) {
        for (int t = 0; t < n; ++t)
            rows[t] = blurScratch + ((m + t - k) & wrapMask) * side;
        uint32_t* out = image + m * side;
        for (int32_t o = 0; o < side; o += 4) {
            __m128i acc0 = zero, acc1 = zero;
            for (int t = 0; t < n; ++t) {
                const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(rows[t] + o));
                acc0 = _mm_adds_epu16(acc0, _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), weights[t]));
                acc1 = _mm_adds_epu16(acc1, _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), weights[t]));
            }
            const __m128i packed = _mm_packus_epi16(_mm_srli_epi16(acc0, 8), _mm_srli_epi16(acc1, 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), packed);
        }
    }
}

// Sixteen 16-bit lanes hold four pixels; eight pixels per step. The byte unpacks work
// within 128-bit halves and the pack puts them back in order.
__attribute__((target("avx2"))) void blurAvx2(uint32_t* image, const GlowBlurTaps& taps)
{
    const int k = taps.radius;
    const int n = 2 * k;
    __m256i weights[glowBlurMaxTaps];
    for (int t = 0; t < n; ++t)
        weights[t] = _mm256_set1_epi16(int16_t(taps.weights[t]));
    const __m256i zero = _mm256_setzero_si256();

    for (int32_t m = 0; m < side; ++m) {
        padRow(image + m * side, k);
        uint32_t* out = blurScratch + m * side;
        for (int32_t o = 0; o < side; o += 8) {
            __m256i acc0 = zero, acc1 = zero;
            for (int t = 0; t < n; ++t) {
                const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(paddedRow + o + t));
                acc0 = _mm256_adds_epu16(acc0, _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), weights[t]));
                acc1 = _mm256_adds_epu16(acc1, _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), weights[t]));
            }
            const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(acc0, 8), _mm256_srli_epi16(acc1, 8));
            _mm256_store_si256(reinterpret_cast<__m256i*>(out + o), packed);
        }
    }

    const uint32_t* rows[glowBlurMaxTaps];
    for (int32_t m = 0; m < side; ++m) {
        for (int t = 0; t < n; ++t)
            rows[t] = blurScratch + ((m + t - k) & wrapMask) * side;
        uint32_t* out = image + m * side;
        for (int32_t o = 0; o < side; o += 8) {
            __m256i acc0 = zero, acc1 = zero;
            for (int t = 0; t < n; ++t) {
                const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(rows[t] + o));
                acc0 = _mm256_adds_epu16(acc0, _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), weights[t]));
                acc1 = _mm256_adds_epu16(acc1, _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), weights[t]));
            }
            const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(acc0, 8), _mm256_srli_epi16(acc1, 8));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), packed);
        }
    }
}

}  // namespace

bool glowBlurTaps(int32_t imageSide, float spread, float strength, GlowBlurTaps& taps)
{
    // Only the integer parts count; beyond these the integer arithmetic would overflow.
    if (!(std::fabs(spread) < 1.0e6f) || !(std::fabs(strength) < 1.0e6f) || imageSide <= 0)
        return false;
    const int64_t f = int64_t(std::trunc(spread)) * imageSide / 256;
    if (f == 0)
        return false;
    const int32_t s = int32_t(std::trunc(strength));
    const float sigma = float(f) * 0.125f;

    float kernel[glowBlurMaxTaps];
    float sum = 0.0f;
    for (int j = 0; j < glowBlurMaxTaps; ++j) {
        const float x = float(j - maxRadius) / sigma;
        kernel[j] = std::exp(-x * x * 0.5f);
        sum += kernel[j];
    }
    const float inverse = 1.0f / sum;
    for (float& entry : kernel)
        entry *= inverse;

    // The two-sided tail outside -k .. k-1 stays under 1/510: under half a step of a byte.
    const float tailLimit = 0.0019607844f;
    float tail = 0.0f;
    int k = maxRadius;
    while (k > 1) {
        tail += 2.0f * kernelEntry(kernel, k);
        --k;
        if (tail >= tailLimit)
            break;
    }

    float window = 0.0f;
    for (int offset = -k; offset < k; ++offset)
        window += kernel[offset + maxRadius];
    for (int offset = -k; offset < k; ++offset)
        kernel[offset + maxRadius] /= window;

    GlowBlurTaps result;
    result.radius = k;
    for (int t = 0; t < 2 * k; ++t) {
        const float w = kernel[t - k + maxRadius] * 16.0f * float(s);
        if (!(w >= 0.0f && w < float(maxWeight + 1)))
            return false;
        result.weights[t] = int32_t(w);
    }
    taps = result;
    return true;
}

bool glowBlurKernelAvailable(GlowBlurKernel kernel)
{
    if (kernel == GlowBlurKernel::Avx2)
        return __builtin_cpu_supports("avx2");
    return true;
}

void glowBlur(Image& image, float spread, float strength)
{
    glowBlur(image, spread, strength,
             glowBlurKernelAvailable(GlowBlurKernel::Avx2) ? GlowBlurKernel::Avx2 : GlowBlurKernel::Sse2);
}

void glowBlur(Image& image, float spread, float strength, GlowBlurKernel kernel)
{
    if (!image.pixels || image.width != image.height || image.width != side)
        return;
    if (!glowBlurKernelAvailable(kernel))
        return;
    GlowBlurTaps taps;
    if (!glowBlurTaps(image.width, spread, strength, taps))
        return;
    if (kernel == GlowBlurKernel::Avx2)
        blurAvx2(image.pixels, taps);
    else
        blurSse2(image.pixels, taps);
}
