// JpegLoader: decodes a JPEG file (greyscale or colour) into an Image as RGBA, top row first.
// On any failure load returns false and leaves the image exactly as it was; a fatal
// decoder error prints the decoder's message on stderr, a missing file prints nothing.
#pragma once
#include "imaging/image.h"

class JpegLoader {
public:
    bool load(const char* path, Image& image);
};
