// JpegLoader: decodes a JPEG file (greyscale or colour) into an Image as RGBA, top row first.
// On any failure load returns false and leaves the image exactly as it was; lastError then
// says why in a short lower-case phrase without the path ("no such file", "not a regular
// file", "not a JPEG file: ...", "CMYK colour is not supported", the decoder's own message
// for corrupt data). The loader prints nothing: the caller decides what to report.
//
// What one loader decodes is bounded to what the show can use (the figures are at their
// declarations in jpeg_loader.cpp): a picture more than largestUsefulSide pixels on a side
// comes out scaled down by the decoder to fit it; a file too large to scale that far, a
// progressive file with too many scans for its size, and any file once the loader has
// read its budget of source pixels are refused.
#pragma once
#include "imaging/image.h"

#include <cstddef>
#include <cstdint>

class JpegLoader {
public:
    // Pictures wider or higher than this are decoded at a reduced scale that fits.
    static constexpr int32_t largestUsefulSide = 2048;
    // Source pixels one loader decodes over its life (the show uses one per preparation).
    static const uint64_t defaultSourcePixelBudget;

    explicit JpegLoader(uint64_t sourcePixelBudget = defaultSourcePixelBudget) : budgetLeft_(sourcePixelBudget) {}

    bool load(const char* path, Image& image);
    // "" after a successful load (and before the first); the reason after a failed one.
    const char* lastError() const { return error_; }
    // The last loaded picture's size in its file, before any scaling down (0 x 0 until a
    // load succeeds).
    int32_t sourceWidth() const { return sourceWidth_; }
    int32_t sourceHeight() const { return sourceHeight_; }
    // The reason given for a path that does not exist.
    static const char* missingFileReason();

    static constexpr size_t errorCapacity = 256;

private:
    uint64_t budgetLeft_;
    char error_[errorCapacity] = "";
    int32_t sourceWidth_ = 0;
    int32_t sourceHeight_ = 0;
};
