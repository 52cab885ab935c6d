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

// The kernels work on planes: a pixel's even bytes (R, B) and odd bytes (G, A), each
// held as two 16-bit lanes in the pixel's own 32-bit slot (values 0..255), so that taps
// are plain loads at pixel offsets and no byte shuffles are needed.
//
// Horizontal pass result, as the two planes of the same row-major image.
alignas(64) uint32_t scratchEven[side * side];
alignas(64) uint32_t scratchOdd[side * side];
// One source row with maxRadius wrapped pixels on either side (plus slack for whole
// vector steps), and its two planes.
constexpr int paddedLength = maxRadius + side + maxRadius + 16;
alignas(64) uint32_t paddedRow[paddedLength];
alignas(64) uint32_t paddedEven[paddedLength];
alignas(64) uint32_t paddedOdd[paddedLength];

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

// Taps is the tap count when known at compile time (loops unroll, weights stay in
// registers), 0 when it comes at run time. Paired: the weights are symmetric about the
// centre tap (the kernel always is) and at most 128, so the two bytes of a symmetric
// pair are added first; byte sums up to 510 times 128 stay below 65536, so the products
// and the saturating sum are exactly those of the per-tap arithmetic.

struct PassSetup {
    int taps;  // 2k
    bool paired;
};

PassSetup passSetup(const GlowBlurTaps& taps)
{
    const int n = 2 * taps.radius;
    bool paired = true;
    for (int t = 0; t < n; ++t)
        paired = paired && taps.weights[t] <= 128 && (t == 0 || taps.weights[t] == taps.weights[n - t]);
    return {n, paired};
}

// Where tap t of the output pixels at offset o reads: along a padded row, or down the
// wrapped rows of a column. A plain base pointer keeps the row taps in one register.
struct RowTaps {
    const uint32_t* base;
    const uint32_t* at(int t, int32_t o) const { return base + o + t; }
};
struct ColumnTaps {
    const uint32_t* const* rows;
    const uint32_t* at(int t, int32_t o) const { return rows[t] + o; }
};

template <int Taps, bool Paired, class Source>
inline __m128i accumulateSse2(const Source& source, int32_t o, const __m128i* weights, int n)
{
    if (Taps > 0)
        n = Taps;
    const int k = n / 2;
    const auto load = [&](int t) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source.at(t, o))); };
    if (!Paired) {
        __m128i sum = _mm_setzero_si128();
#pragma GCC unroll 16
        for (int t = 0; t < n; ++t)
            sum = _mm_adds_epu16(sum, _mm_mullo_epi16(load(t), weights[t]));
        return sum;
    }
    __m128i sum = _mm_adds_epu16(_mm_mullo_epi16(load(0), weights[0]), _mm_mullo_epi16(load(k), weights[k]));
#pragma GCC unroll 16
    for (int j = 1; j < k; ++j)
        sum = _mm_adds_epu16(sum, _mm_mullo_epi16(_mm_add_epi16(load(k - j), load(k + j)), weights[k + j]));
    return sum;
}

template <int Taps, bool Paired>
void blurSse2Passes(uint32_t* image, const GlowBlurTaps& taps, int n)
{
    const int k = n / 2;
    __m128i weights[glowBlurMaxTaps];
    for (int t = 0; t < n; ++t)
        weights[t] = _mm_set1_epi16(int16_t(taps.weights[t]));
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    const __m128i highByte = _mm_set1_epi16(int16_t(0xFF00));

    for (int32_t m = 0; m < side; ++m) {
        padRow(image + m * side, k);
        for (int j = 0; j < side + n; j += 4) {
            const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(paddedRow + j));
            _mm_store_si128(reinterpret_cast<__m128i*>(paddedEven + j), _mm_and_si128(v, lowByte));
            _mm_store_si128(reinterpret_cast<__m128i*>(paddedOdd + j), _mm_srli_epi16(v, 8));
        }
        for (int plane = 0; plane < 2; ++plane) {
            const RowTaps source{plane == 0 ? paddedEven : paddedOdd};
            uint32_t* out = (plane == 0 ? scratchEven : scratchOdd) + m * side;
            for (int32_t o = 0; o < side; o += 4) {
                const __m128i sum = accumulateSse2<Taps, Paired>(source, o, weights, n);
                _mm_store_si128(reinterpret_cast<__m128i*>(out + o), _mm_srli_epi16(sum, 8));
            }
        }
    }
    const uint32_t* rows[glowBlurMaxTaps];
    for (int32_t m = 0; m < side; ++m) {
        uint32_t* out = image + m * side;
        for (int t = 0; t < n; ++t)
            rows[t] = scratchEven + ((m + t - k) & wrapMask) * side;
        for (int32_t o = 0; o < side; o += 4) {
            const __m128i sum = accumulateSse2<Taps, Paired>(ColumnTaps{rows}, o, weights, n);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_srli_epi16(sum, 8));
        }
        for (int t = 0; t < n; ++t)
            rows[t] = scratchOdd + ((m + t - k) & wrapMask) * side;
        for (int32_t o = 0; o < side; o += 4) {
            const __m128i sum = accumulateSse2<Taps, Paired>(ColumnTaps{rows}, o, weights, n);
            __m128i* pixels = reinterpret_cast<__m128i*>(out + o);
            _mm_storeu_si128(pixels, _mm_or_si128(_mm_loadu_si128(pixels), _mm_and_si128(sum, highByte)));
        }
    }
}

template <int Taps, bool Paired, class Source>
__attribute__((target("avx2"))) inline __m256i accumulateAvx2(const Source& source, int32_t o,
                                                               const __m256i* weights, int n)
{
    if (Taps > 0)
        n = Taps;
    const int k = n / 2;
    if (!Paired) {
        __m256i sum = _mm256_setzero_si256();
#pragma GCC unroll 16
        for (int t = 0; t < n; ++t) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.at(t, o)));
            sum = _mm256_adds_epu16(sum, _mm256_mullo_epi16(v, weights[t]));
        }
        return sum;
    }
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.at(0, o)));
    const __m256i centre = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.at(k, o)));
    __m256i sum = _mm256_adds_epu16(_mm256_mullo_epi16(first, weights[0]), _mm256_mullo_epi16(centre, weights[k]));
#pragma GCC unroll 16
    for (int j = 1; j < k; ++j) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.at(k - j, o)));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.at(k + j, o)));
        sum = _mm256_adds_epu16(sum, _mm256_mullo_epi16(_mm256_add_epi16(a, b), weights[k + j]));
    }
    return sum;
}

template <int Taps, bool Paired>
__attribute__((target("avx2"))) void blurAvx2Passes(uint32_t* image, const GlowBlurTaps& taps, int n)
{
    const int k = n / 2;
    __m256i weights[glowBlurMaxTaps];
    for (int t = 0; t < n; ++t)
        weights[t] = _mm256_set1_epi16(int16_t(taps.weights[t]));
    const __m256i lowByte = _mm256_set1_epi16(0x00FF);
    const __m256i highByte = _mm256_set1_epi16(int16_t(0xFF00));

    for (int32_t m = 0; m < side; ++m) {
        padRow(image + m * side, k);
        for (int j = 0; j < side + n; j += 8) {
            const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(paddedRow + j));
            _mm256_store_si256(reinterpret_cast<__m256i*>(paddedEven + j), _mm256_and_si256(v, lowByte));
            _mm256_store_si256(reinterpret_cast<__m256i*>(paddedOdd + j), _mm256_srli_epi16(v, 8));
        }
        for (int plane = 0; plane < 2; ++plane) {
            const RowTaps source{plane == 0 ? paddedEven : paddedOdd};
            uint32_t* out = (plane == 0 ? scratchEven : scratchOdd) + m * side;
            for (int32_t o = 0; o < side; o += 8) {
                const __m256i sum = accumulateAvx2<Taps, Paired>(source, o, weights, n);
                _mm256_store_si256(reinterpret_cast<__m256i*>(out + o), _mm256_srli_epi16(sum, 8));
            }
        }
    }
    const uint32_t* rows[glowBlurMaxTaps];
    for (int32_t m = 0; m < side; ++m) {
        uint32_t* out = image + m * side;
        for (int t = 0; t < n; ++t)
            rows[t] = scratchEven + ((m + t - k) & wrapMask) * side;
        for (int32_t o = 0; o < side; o += 8) {
            const __m256i sum = accumulateAvx2<Taps, Paired>(ColumnTaps{rows}, o, weights, n);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), _mm256_srli_epi16(sum, 8));
        }
        for (int t = 0; t < n; ++t)
            rows[t] = scratchOdd + ((m + t - k) & wrapMask) * side;
        for (int32_t o = 0; o < side; o += 8) {
            const __m256i sum = accumulateAvx2<Taps, Paired>(ColumnTaps{rows}, o, weights, n);
            __m256i* pixels = reinterpret_cast<__m256i*>(out + o);
            _mm256_storeu_si256(pixels, _mm256_or_si256(_mm256_loadu_si256(pixels), _mm256_and_si256(sum, highByte)));
        }
    }
}

// Unrolled for the page case (8 taps) and its neighbours, looped for the rest.
void blurSse2(uint32_t* image, const GlowBlurTaps& taps)
{
    const PassSetup setup = passSetup(taps);
    const int n = setup.taps;
    if (setup.paired) {
        switch (n) {
        case 6: return blurSse2Passes<6, true>(image, taps, n);
        case 8: return blurSse2Passes<8, true>(image, taps, n);
        case 10: return blurSse2Passes<10, true>(image, taps, n);
        default: return blurSse2Passes<0, true>(image, taps, n);
        }
    }
    switch (n) {
    case 2: return blurSse2Passes<2, false>(image, taps, n);
    case 4: return blurSse2Passes<4, false>(image, taps, n);
    default: return blurSse2Passes<0, false>(image, taps, n);
    }
}

__attribute__((target("avx2"))) void blurAvx2(uint32_t* image, const GlowBlurTaps& taps)
{
    const PassSetup setup = passSetup(taps);
    const int n = setup.taps;
    if (setup.paired) {
        switch (n) {
        case 6: return blurAvx2Passes<6, true>(image, taps, n);
        case 8: return blurAvx2Passes<8, true>(image, taps, n);
        case 10: return blurAvx2Passes<10, true>(image, taps, n);
        default: return blurAvx2Passes<0, true>(image, taps, n);
        }
    }
    switch (n) {
    case 2: return blurAvx2Passes<2, false>(image, taps, n);
    case 4: return blurAvx2Passes<4, false>(image, taps, n);
    default: return blurAvx2Passes<0, false>(image, taps, n);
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
