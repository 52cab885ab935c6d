/*
 * Rasterises glyph bitmaps into an 8-bit coverage grid, tints that grid onto an image, and blends
 * colour glyphs straight onto an image. A CoverageCanvas owns a zeroed width-by-height byte
 * buffer. plot keeps the higher coverage per pixel, so overlapping glyphs do not add up. addTo
 * then adds a tint scaled by each coverage level to the matching image pixels. Canvas rows run top
 * down while image rows are stored bottom up, so addTo and addColourGlyph both flip the row.
 */
#include "imaging/coverage_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

// trunc(g * tint) for g in 0..255, bounded so that any tint converts safely.
int32_t tinted(float g, float tint)
{
    // A NaN product is unequal to itself and gives 0. Clamping to ±256 before converting keeps
    // huge or infinite tints within int32_t, and ±256 already drives any byte to 0 or 255.
    const float product = g * tint;
    if (product != product)
        return 0;
    return int32_t(std::clamp(product, -256.0f, 256.0f));
}

uint32_t addClamped(uint32_t byte, int32_t amount)
{
    // Adds a signed amount to one byte and saturates at 0 and 255, so 200 + 100 gives 255 and 20 -
    // 50 gives 0.
    return uint32_t(std::clamp(int32_t(byte) + amount, 0, 255));
}

}  // namespace

CoverageCanvas::CoverageCanvas(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    // The buffer starts zeroed because plot only ever raises values with max.
    coverage = static_cast<uint8_t*>(std::calloc(size_t(width) * size_t(height), 1));
    if (coverage) {
        columns = width;
        rows = height;
    }
}

CoverageCanvas::~CoverageCanvas()
{
    std::free(coverage);
}

uint8_t CoverageCanvas::at(int32_t x, int32_t y) const
{
    if (!coverage || x < 0 || y < 0 || x >= columns || y >= rows)
        return 0;
    return coverage[size_t(y) * size_t(columns) + size_t(x)];
}

void CoverageCanvas::plot(const GlyphBitmap& glyph, int64_t penX, int64_t baselineY)
{
    if (!coverage || !glyph.buffer)
        return;
    // glyph.left is an offset from the pen and glyph.top a height above the baseline, so rows grow
    // down from top. The x0..x1 and y0..y1 ranges clip the glyph to the canvas.
    const int64_t left = penX + glyph.left;
    const int64_t top = baselineY - glyph.top;
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t x1 = std::min<int64_t>(left + glyph.width, columns);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(top + glyph.rows, rows);
    for (int64_t y = y0; y < y1; ++y) {
        uint8_t* dst = coverage + y * columns;
        if (glyph.colour) {
            // A colour glyph's coverage is its alpha.
            const uint8_t* src = glyph.buffer + (y - top) * glyph.pitch;
            for (int64_t x = x0; x < x1; ++x)
                dst[x] = std::max(dst[x], src[(x - left) * 4 + 3]);
            continue;
        }
        // The row pointer is shifted back by left, so src[x] is the glyph's column x - left.
        const uint8_t* src = glyph.buffer + (y - top) * glyph.pitch - left;
        for (int64_t x = x0; x < x1; ++x)
            dst[x] = std::max(dst[x], src[x]);
    }
}

void CoverageCanvas::addTo(Image& image, const Tint& tint) const
{
    if (!coverage || !image.pixels || image.width != columns || image.height != rows)
        return;
    // One entry per coverage level, so the float work is 256 products per channel.
    int32_t add[4][256];
    const float factors[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int ch = 0; ch < 4; ++ch)
        for (int g = 0; g < 256; ++g)
            add[ch][g] = tinted(float(g), factors[ch]);
    const bool blankAddsNothing = add[0][0] == 0 && add[1][0] == 0 && add[2][0] == 0 && add[3][0] == 0;
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* src = coverage + size_t(y) * size_t(columns);
        // Canvas row 0 is the top and image rows are stored bottom up, so canvas row y lands on
        // image row rows - 1 - y.
        uint32_t* dst = image.pixels + size_t(rows - 1 - y) * size_t(columns);
        for (int32_t x = 0; x < columns; ++x) {
            const uint8_t g = src[x];
            if (g == 0 && blankAddsNothing)
                continue;
            const uint32_t p = dst[x];
            // Each of the four bytes gets its own table entry. For example, coverage 128 with
            // tint.r 0.5 adds trunc(64.0) = 64 to red.
            dst[x] = addClamped(p & 0xFFu, add[0][g]) | (addClamped((p >> 8) & 0xFFu, add[1][g]) << 8) |
                     (addClamped((p >> 16) & 0xFFu, add[2][g]) << 16) |
                     (addClamped(p >> 24, add[3][g]) << 24);
        }
    }
}

void addColourGlyph(Image& image, const GlyphBitmap& glyph, int64_t penX, int64_t baselineY)
{
    // Colour glyphs bypass the coverage canvas and keep their own colours, blended over what the
    // image already holds.
    if (!glyph.colour || !glyph.buffer || !image.pixels)
        return;
    const int64_t left = penX + glyph.left;
    const int64_t top = baselineY - glyph.top;
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t x1 = std::min<int64_t>(left + glyph.width, image.width);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(top + glyph.rows, image.height);
    for (int64_t y = y0; y < y1; ++y) {
        const uint8_t* src = glyph.buffer + (y - top) * glyph.pitch;
        uint32_t* dst = image.pixels + size_t(image.height - 1 - y) * size_t(image.width);
        for (int64_t x = x0; x < x1; ++x) {
            const uint8_t* c = src + (x - left) * 4;  // B, G, R, A premultiplied
            const uint32_t a = c[3];
            if (a == 0)
                continue;
            const uint32_t p = dst[x];
            const uint32_t below = p >> 24;
            // Premultiplied "over", stored back with straight alpha.
            const uint32_t outA = a + below * (255 - a) / 255;
            uint32_t out = std::min<uint32_t>(outA, 255) << 24;
            for (int ch = 0; ch < 3; ++ch) {
                const uint32_t under = (p >> (8 * ch)) & 0xFFu;
                // The lower pixel's channel is premultiplied by its alpha and scaled by what the
                // source leaves uncovered, then the sum is divided back by outA. max(outA, 1)
                // avoids dividing by 0, and results above 255 are clamped.
                const uint32_t premultiplied = c[2 - ch] + under * below / 255 * (255 - a) / 255;
                out |= std::min<uint32_t>(255, premultiplied * 255 / std::max<uint32_t>(outA, 1)) << (8 * ch);
            }
            dst[x] = out;
        }
    }
}
