// writeJpeg: encodes 8-bit rows (top row first; 1 component grey or 3 components RGB)
// into a baseline JPEG file through libjpeg. Called by main for every texture.
// On failure it returns false with a message in `error` and leaves no file at `path`.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool writeJpeg(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height,
               int components, int quality, std::string& error);
