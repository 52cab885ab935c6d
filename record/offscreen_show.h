// The show drawn off screen: an offscreen-driver window carrying the shell's GL context,
// a framebuffer of the output size, and the frame-counting clock. Called by the
// recorder; open() is false with a one-line reason when no context or framebuffer can
// be had. The show's objects are process-wide and prepared once, so a process opens
// one OffscreenShow and draws its frames from 0 upward.
#pragma once
#include "record/frame_grabber.h"
#include "record/picture.h"

#include <cstdint>
#include <string>
#include <vector>

class OffscreenShow {
public:
    OffscreenShow() = default;
    ~OffscreenShow();
    OffscreenShow(const OffscreenShow&) = delete;
    OffscreenShow& operator=(const OffscreenShow&) = delete;

    // width x height pixels, fps frames per second of show time; the greeting pages
    // are scaled by height / 768.
    bool open(int width, int height, int fps, std::string& error);
    // Draws frame n at show time n / fps through the show's renderFrame hook. Frames
    // must come in order: each moves the swarms on by one step.
    void render(uint64_t frame);
    // Frame n's change of state without its picture (the show's skipFrame hook), in the
    // same order as render; a still at show time T skips the frames before it.
    void skip(uint64_t frame);
    void read(Picture& picture) { grabber.read(picture); }
    void readBgraBottomUp(std::vector<uint8_t>& pixels) { grabber.readBgraBottomUp(pixels); }
    void close();

private:
    FrameGrabber grabber;
    bool windowOpen = false;
    bool contextOpen = false;
};
