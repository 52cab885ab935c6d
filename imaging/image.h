// Image: a plain buffer of 32-bit pixels that owns one heap block.
// Pixels are bytes R, G, B, A in memory (straight alpha), row-major. JpegLoader stores
// the top row first; text pages hold their drawing bottom-up. Empty = null, 0, 0.
#pragma once
#include <cstdint>

struct Image {
    uint32_t* pixels = nullptr;  // width * height pixels, or null
    int32_t width = 0;
    int32_t height = 0;

    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Frees the pixels and makes the image empty.
    void release();
    // Installs a block of width * height pixels (from allocatePixels), freeing the old one.
    void install(uint32_t* block, int32_t w, int32_t h);
    // The mean of the mask's R, G, B becomes this image's alpha. A mask of another
    // size leaves the image unchanged.
    void applyMask(const Image& mask);

    // Heap block of width * height pixels, or null when it cannot be had or the
    // size is not representable. Released with freePixels.
    static uint32_t* allocatePixels(int32_t w, int32_t h);
    static void freePixels(uint32_t* block);
};
