// Writes a Picture as an 8-bit RGB PNG with libpng: the same picture always gives
// the same bytes. Called for the recorder's --frame. False with a one-line reason when
// the file cannot be written; the file then does not exist under its name.
#pragma once
#include "record/picture.h"

#include <cstdint>
#include <string>
#include <vector>

// The whole PNG file in memory.
std::vector<uint8_t> encodePng(const Picture& picture);
bool writePng(const std::string& path, const Picture& picture, std::string& error);
