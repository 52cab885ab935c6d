// Small helpers for the imaging tests: images filled with a value or with seeded noise.
#pragma once
#include "imaging/image.h"
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

inline void fillImage(Image& image, int32_t width, int32_t height, uint32_t value)
{
    image.install(Image::allocatePixels(width, height), width, height);
    for (int64_t i = 0; i < int64_t(width) * height; ++i)
        image.pixels[i] = value;
}

// Each byte random under mask; every pixel kept with probability `density`.
inline void fillNoise(Image& image, int32_t width, int32_t height, uint32_t seed, uint32_t mask = 0xFFFFFFFFu,
                      double density = 1.0)
{
    fillImage(image, width, height, 0);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> keep(0.0, 1.0);
    for (int64_t i = 0; i < int64_t(width) * height; ++i) {
        const uint32_t value = random() & mask;
        if (keep(random) < density)
            image.pixels[i] = value;
    }
}

inline std::vector<uint32_t> pixelsOf(const Image& image)
{
    return std::vector<uint32_t>(image.pixels, image.pixels + int64_t(image.width) * image.height);
}

inline uint8_t alphaAt(const Image& image, int32_t row, int32_t column)
{
    return uint8_t(image.pixels[int64_t(row) * image.width + column] >> 24);
}
