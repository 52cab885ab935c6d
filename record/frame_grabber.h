// The recorder's render target: a framebuffer object of the output size, bound once for
// the whole run so that every frame the show draws lands in it, whatever the window
// system's buffer swap does. Needs the current GL context; open() is false with a reason
// when the driver has no framebuffer objects or rejects the size.
#pragma once
#include "record/picture.h"

#include <cstdint>
#include <string>
#include <vector>

class FrameGrabber {
public:
    FrameGrabber() = default;
    ~FrameGrabber();
    FrameGrabber(const FrameGrabber&) = delete;
    FrameGrabber& operator=(const FrameGrabber&) = delete;

    bool open(int width, int height, std::string& error);
    // The finished frame, turned top row first; waits for the GPU.
    void read(Picture& picture);
    // The same frame for the video encoder: 4 bytes a pixel in B, G, R, A order, rows
    // bottom first, as the renderer holds it, so reading it back is a copy (the encoder
    // turns and converts it).
    void readBgraBottomUp(std::vector<uint8_t>& pixels);
    void close();

private:
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
};
