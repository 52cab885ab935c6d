// PictureFiles: the preparation's one JPEG loader, and its report. Each file that fails
// to load gets one line on stderr naming it and the reason, however often it is read
// (four notes share one mask); the image keeps what it held, as the loader leaves it.
#pragma once
#include "imaging/image.h"
#include "imaging/jpeg_loader.h"

#include <string>
#include <vector>

class PictureFiles {
public:
    bool load(const char* path, Image& image);

private:
    JpegLoader loader;
    std::vector<std::string> reported;
};
