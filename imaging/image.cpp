/*
 * Image owns one malloc'd pixel block; allocatePixels and freePixels are the only pair that
 * creates and frees it. install swaps in a new block and release empties the image.
 */
#include "imaging/image.h"

#include <cstdint>
#include <cstdlib>

Image::~Image()
{
    freePixels(pixels);
}

void Image::release()
{
    freePixels(pixels);
    pixels = nullptr;
    width = 0;
    height = 0;
}

void Image::install(uint32_t* block, int32_t w, int32_t h)
{
    // Installing the block the image already holds must not free it.
    if (block != pixels)
        freePixels(pixels);
    pixels = block;
    width = w;
    height = h;
}

void Image::applyMask(const Image& mask)
{
    if (width <= 0 || height <= 0 || !pixels)
        return;
    if (mask.width != width || mask.height != height || !mask.pixels)
        return;
    const int64_t count = int64_t(width) * height;
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t m = mask.pixels[i];
        // The alpha is the integer mean of R, G and B: for example, 30, 60 and 90 give 60.
        const uint32_t mean = ((m & 0xFFu) + ((m >> 8) & 0xFFu) + ((m >> 16) & 0xFFu)) / 3u;
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | (mean << 24);
    }
}

uint32_t* Image::allocatePixels(int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    // The product is computed in 64 bits: 65536 x 65536 x 4 bytes overflows 32 bits and is refused
    // where size_t is 32-bit.
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4u;
    if (bytes > SIZE_MAX)
        return nullptr;
    return static_cast<uint32_t*>(std::malloc(size_t(bytes)));
}

void Image::freePixels(uint32_t* block)
{
    std::free(block);
}
