// JpegLoader: decodes a JPEG file (greyscale or colour) into an Image as RGBA, top row first.
// On any failure load returns false and leaves the image exactly as it was; lastError then
// says why in a short lower-case phrase without the path ("no such file", "not a regular
// file", "not a JPEG file: ...", "CMYK colour is not supported", the decoder's own message
// for corrupt data). The loader prints nothing: the caller decides what to report.
#pragma once
#include "imaging/image.h"

#include <cstddef>

class JpegLoader {
public:
    bool load(const char* path, Image& image);
    // "" after a successful load (and before the first); the reason after a failed one.
    const char* lastError() const { return error_; }
    // The reason given for a path that does not exist.
    static const char* missingFileReason();

    static constexpr size_t errorCapacity = 256;

private:
    char error_[errorCapacity] = "";
};
