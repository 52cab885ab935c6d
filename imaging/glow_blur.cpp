#include "imaging/glow_blur.h"

#include <cmath>
#include <cstring>
#include <immintrin.h>

#if !defined(__SSE2__)
#error "the glow blur needs SSE2"
#endif
// x86 has the AVX2 kernel too; WebAssembly's SIMD (the browser build) takes SSE2 only.
#if defined(__x86_64__) || defined(__i386__)
#define GLOW_BLUR_AVX2 1
#else
#define GLOW_BLUR_AVX2 0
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

//
// Wrapping: a paired sum adds the outer tap, the centre, then the pairs from the outside
// in. When 255 times the weights of all but the innermost pair stays within 65535, those
// terms cannot overflow a lane, so plain adds serve and only the innermost pair needs the
// saturating add: min(partial + last, 65535) is min(sum, 65535) all the same.

struct PassSetup {
    int taps;  // 2k
    bool paired;
    bool wrapping;
};

PassSetup passSetup(const GlowBlurTaps& taps)
{
    const int n = 2 * taps.radius;
    const int k = taps.radius;
    bool paired = true;
    for (int t = 0; t < n; ++t)
        paired = paired && taps.weights[t] <= 128 && (t == 0 || taps.weights[t] == taps.weights[n - t]);
    int32_t partial = taps.weights[0] + taps.weights[k];
    for (int j = 2; j < k; ++j)
        partial += 2 * taps.weights[k + j];
    return {n, paired, paired && k >= 2 && 255 * partial <= 65535};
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

#if GLOW_BLUR_AVX2
template <class Source>
__attribute__((target("avx2"))) inline __m256i loadAvx2(const Source& source, int t, int32_t o)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.at(t, o)));
}

// Pair j: the bytes at offsets -j and +j added, times their common weight.
template <class Source>
__attribute__((target("avx2"))) inline __m256i pairAvx2(const Source& source, int32_t o, const __m256i* weights,
                                                         int k, int j)
{
    return _mm256_mullo_epi16(_mm256_add_epi16(loadAvx2(source, k - j, o), loadAvx2(source, k + j, o)),
                              weights[k + j]);
}

template <int Taps, bool Paired, bool Wrapping, class Source>
__attribute__((target("avx2"))) inline __m256i accumulateAvx2(const Source& source, int32_t o,
                                                               const __m256i* weights, int n)
{
    if (Taps > 0)
        n = Taps;
    const int k = n / 2;
    if (!Paired) {
        __m256i sum = _mm256_setzero_si256();
#pragma GCC unroll 16
        for (int t = 0; t < n; ++t)
            sum = _mm256_adds_epu16(sum, _mm256_mullo_epi16(loadAvx2(source, t, o), weights[t]));
        return sum;
    }
    const __m256i outer = _mm256_mullo_epi16(loadAvx2(source, 0, o), weights[0]);
    const __m256i centre = _mm256_mullo_epi16(loadAvx2(source, k, o), weights[k]);
    if (Wrapping) {
        __m256i sum = _mm256_add_epi16(outer, centre);
#pragma GCC unroll 16
        for (int j = k - 1; j >= 2; --j)
            sum = _mm256_add_epi16(sum, pairAvx2(source, o, weights, k, j));
        return _mm256_adds_epu16(sum, pairAvx2(source, o, weights, k, 1));
    }
    __m256i sum = _mm256_adds_epu16(outer, centre);
#pragma GCC unroll 16
    for (int j = 1; j < k; ++j)
        sum = _mm256_adds_epu16(sum, pairAvx2(source, o, weights, k, j));
    return sum;
}

// The AVX2 kernel runs both passes together, strip by strip: for each strip of columns it
// walks the rows once, blurring row m + k - 1 along the row into a small ring of rows and
// then row m down the columns from that ring, so the horizontal result never leaves the
// first-level cache. Writing row m in place is safe because the row pass has already read
// every row it needs up to m + k - 1; what the rewrite would lose is kept aside first:
// the original pixels left of every strip edge, and the row pass's result for
// rows 0 .. k - 2, which the last rows read again after the wrap. Every row pass of a strip
// reads its row before the column pass rewrites it, so it also keeps the columns that
// the next strip will need.
constexpr int32_t stripWidth = 256;
constexpr int strips = side / stripWidth;
constexpr int32_t stripRow = 2 * stripWidth;  // one row of a strip as two planes
constexpr int ringCapacity = glowBlurMaxTaps;  // rows
alignas(64) uint32_t ring[ringCapacity * stripRow];
alignas(64) uint32_t headRows[maxRadius * stripRow];  // rows 0 .. k - 2
// Original columns x0 - k .. x0 - 1 of every row for the strip starting at x0, filled by
// the strip before it (two sets: one read while the other is written), and the original
// columns 0 .. k - 1, which the last strip reads after the first has rewritten them.
uint32_t leftEdges[2][side * maxRadius];
uint32_t wrapEdges[side * maxRadius];

int ringRowsFor(int taps)
{
    int rows = 1;
    while (rows < taps)
        rows *= 2;
    return rows;
}

template <int Taps, bool Paired, bool Wrapping>
__attribute__((target("avx2"))) void rowPassStripAvx2(const uint32_t* image, int strip, int32_t row,
                                                       const __m256i* weights, int n, uint32_t* out)
{
    if (Taps > 0)
        n = Taps;
    const int k = n / 2;
    const __m256i lowByte = _mm256_set1_epi16(0x00FF);
    const __m256i highToLow = _mm256_set_epi8(-128, 15, -128, 13, -128, 11, -128, 9, -128, 7, -128, 5, -128, 3,
                                              -128, 1, -128, 15, -128, 13, -128, 11, -128, 9, -128, 7, -128, 5,
                                              -128, 3, -128, 1);
    const uint32_t* line = image + row * side;
    const uint32_t* middle = line + strip * stripWidth;
    const uint32_t* left = strip == 0 ? line + side - k : leftEdges[strip & 1] + row * maxRadius;
    const uint32_t* right = strip == strips - 1 ? wrapEdges + row * maxRadius : middle + stripWidth;
    if (strip == 0)
        std::memcpy(wrapEdges + row * maxRadius, line, size_t(k) * 4u);
    if (strip + 1 < strips)
        std::memcpy(leftEdges[(strip + 1) & 1] + row * maxRadius, middle + stripWidth - k, size_t(k) * 4u);

    // paddedEven/Odd[j] = the planes of original column x0 - k + j, j in 0 .. stripWidth + 2k - 1
    for (int j = 0; j < k; ++j) {
        paddedEven[j] = left[j] & 0x00FF00FFu;
        paddedOdd[j] = (left[j] >> 8) & 0x00FF00FFu;
        paddedEven[k + stripWidth + j] = right[j] & 0x00FF00FFu;
        paddedOdd[k + stripWidth + j] = (right[j] >> 8) & 0x00FF00FFu;
    }
    for (int j = 0; j < stripWidth; j += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(middle + j));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(paddedEven + k + j), _mm256_and_si256(v, lowByte));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(paddedOdd + k + j), _mm256_shuffle_epi8(v, highToLow));
    }
    for (int32_t o = 0; o < stripWidth; o += 8) {
        const __m256i even = accumulateAvx2<Taps, Paired, Wrapping>(RowTaps{paddedEven}, o, weights, n);
        const __m256i odd = accumulateAvx2<Taps, Paired, Wrapping>(RowTaps{paddedOdd}, o, weights, n);
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + o), _mm256_shuffle_epi8(even, highToLow));
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + stripWidth + o), _mm256_shuffle_epi8(odd, highToLow));
    }
}

// Tap t of a column pass over the ring: the even plane of row rows[t], or its odd plane.
struct RingColumnTaps {
    const uint32_t* const* rows;
    int32_t plane;
    const uint32_t* at(int t, int32_t o) const { return rows[t] + plane + o; }
};

template <int Taps, bool Paired, bool Wrapping>
__attribute__((target("avx2"))) void blurAvx2Passes(uint32_t* image, const GlowBlurTaps& taps, int n)
{
    const int k = n / 2;
    __m256i weights[glowBlurMaxTaps];
    for (int t = 0; t < n; ++t)
        weights[t] = _mm256_set1_epi16(int16_t(taps.weights[t]));
    const __m256i highByte = _mm256_set1_epi16(int16_t(0xFF00));
    const __m256i highToLow = _mm256_set_epi8(-128, 15, -128, 13, -128, 11, -128, 9, -128, 7, -128, 5, -128, 3,
                                              -128, 1, -128, 15, -128, 13, -128, 11, -128, 9, -128, 7, -128, 5,
                                              -128, 3, -128, 1);
    const int32_t ringMask = ringRowsFor(n) - 1;
    // Ring slot of the row pass's result for row q, where q runs from -k to side + k - 2
    // and stands for row q AND wrapMask.
    const auto slot = [&](int32_t q) { return ring + size_t(q & ringMask) * stripRow; };

    const uint32_t* rows[glowBlurMaxTaps];
    for (int strip = 0; strip < strips; ++strip) {
        for (int32_t q = -k; q <= k - 2; ++q) {
            rowPassStripAvx2<Taps, Paired, Wrapping>(image, strip, q & wrapMask, weights, n, slot(q));
            if (q >= 0)
                std::memcpy(headRows + size_t(q) * stripRow, slot(q), stripRow * 4u);
        }
        for (int32_t m = 0; m < side; ++m) {
            const int32_t q = m + k - 1;
            if (q < side)
                rowPassStripAvx2<Taps, Paired, Wrapping>(image, strip, q, weights, n, slot(q));
            else
                std::memcpy(slot(q), headRows + size_t(q - side) * stripRow, stripRow * 4u);
            for (int t = 0; t < n; ++t)
                rows[t] = slot(m + t - k);
            uint32_t* out = image + m * side + strip * stripWidth;
            for (int32_t o = 0; o < stripWidth; o += 8) {
                const __m256i even = accumulateAvx2<Taps, Paired, Wrapping>(RingColumnTaps{rows, 0}, o, weights, n);
                const __m256i odd =
                    accumulateAvx2<Taps, Paired, Wrapping>(RingColumnTaps{rows, stripWidth}, o, weights, n);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o),
                                    _mm256_or_si256(_mm256_shuffle_epi8(even, highToLow), _mm256_and_si256(odd, highByte)));
            }
        }
    }
}
#endif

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

#if GLOW_BLUR_AVX2
__attribute__((target("avx2"))) void blurAvx2(uint32_t* image, const GlowBlurTaps& taps)
{
    const PassSetup setup = passSetup(taps);
    const int n = setup.taps;
    if (setup.wrapping) {
        switch (n) {
        case 6: return blurAvx2Passes<6, true, true>(image, taps, n);
        case 8: return blurAvx2Passes<8, true, true>(image, taps, n);
        case 10: return blurAvx2Passes<10, true, true>(image, taps, n);
        default: return blurAvx2Passes<0, true, true>(image, taps, n);
        }
    }
    if (setup.paired) {
        switch (n) {
        case 6: return blurAvx2Passes<6, true, false>(image, taps, n);
        case 8: return blurAvx2Passes<8, true, false>(image, taps, n);
        case 10: return blurAvx2Passes<10, true, false>(image, taps, n);
        default: return blurAvx2Passes<0, true, false>(image, taps, n);
        }
    }
    switch (n) {
    case 2: return blurAvx2Passes<2, false, false>(image, taps, n);
    case 4: return blurAvx2Passes<4, false, false>(image, taps, n);
    default: return blurAvx2Passes<0, false, false>(image, taps, n);
    }
}

#endif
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
    if (kernel == GlowBlurKernel::Avx2) {
#if GLOW_BLUR_AVX2
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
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
#if GLOW_BLUR_AVX2
    if (kernel == GlowBlurKernel::Avx2)
        return blurAvx2(image.pixels, taps);
#endif
    blurSse2(image.pixels, taps);
}
