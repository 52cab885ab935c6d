// Renders the show into an offscreen framebuffer object and reads each finished frame back to
// memory. open makes a colour renderbuffer and a 24-bit depth renderbuffer of the given size,
// attaches both, and leaves the framebuffer bound as the draw and read target. read and
// readBgraBottomUp read from that bound attachment and never bind anything themselves. read
// returns packed RGB with the top row first, and readBgraBottomUp returns raw BGRA with the bottom
// row first. close unbinds and deletes all three objects; open and the destructor both call it, so
// reopening at a new size is allowed.
#define GL_GLEXT_PROTOTYPES 1
#include "record/frame_grabber.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

FrameGrabber::~FrameGrabber()
{
    close();
}

bool FrameGrabber::open(int newWidth, int newHeight, std::string& error)
{
    close();
    // Framebuffer objects are core from OpenGL 3.0; Mesa also offers them to the
    // compatibility context the show draws with.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Only the first character of the version string is compared: "2.1 ..." is refused, while "3.0
    // ..." and "4.6 ..." pass.
    if (!version || version[0] < '3') {
        error = std::string("the GL driver has no framebuffer objects (OpenGL ") + (version ? version : "?") + ")";
        return false;
    }
    width = newWidth;
    height = newHeight;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // An incomplete framebuffer, for example one at a size the driver rejects, is deleted by close
    // before returning, so no half-built objects stay behind.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the GL driver cannot render " + std::to_string(width) + " x " + std::to_string(height) + " off screen";
        close();
        return false;
    }
    // Both targets name the colour attachment while the framebuffer stays bound, and the reads
    // depend on that.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

void FrameGrabber::read(Picture& picture)
{
    picture.width = width;
    picture.height = height;
    // Example: width 1024 gives 3072-byte rows, and height 768 then makes 2359296 bytes.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    picture.rgb.resize(rowBytes * static_cast<size_t>(height));
    // RGB rows of any width are packed without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    // GL rows run bottom first.
    uint8_t* data = picture.rgb.data();
    // Rows are swapped in pairs from the outside in: with height 4, rows 0 and 3 swap, then 1 and
    // 2. An odd middle row stays where it is, and a height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(data + rowBytes * static_cast<size_t>(top), data + rowBytes * static_cast<size_t>(top + 1),
                         data + rowBytes * static_cast<size_t>(bottom));
}

void FrameGrabber::readBgraBottomUp(std::vector<uint8_t>& pixels)
{
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Four-byte pixels make every row a multiple of 4, so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
}

void FrameGrabber::close()
{
    if (framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (colour)
        glDeleteRenderbuffers(1, &colour);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second close do nothing, since open and the destructor both call it.
    framebuffer = colour = depth = 0;
}
