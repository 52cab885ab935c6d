// One read-back frame as the encoders take it: 8-bit RGB, rows top first, no padding.
// Filled by FrameGrabber, read by the PNG writer and the video encoder.
#pragma once
#include <cstdint>
#include <vector>

struct Picture {
    int width = 0;   // pixels
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
};
