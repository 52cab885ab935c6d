// libFuzzer target for JpegLoader::load (clang, -DINTRO_FUZZ=ON): each input becomes an
// in-memory file. A failed load must leave the image as it was; a successful one must
// hold width x height opaque pixels. Not part of the test suite.
#include "imaging/jpeg_loader.h"
#include "tests/support/memory_file.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = memoryFileHolding(data, size);
    Image image;
    image.install(Image::allocatePixels(2, 1), 2, 1);
    image.pixels[0] = 0x01020304u;
    image.pixels[1] = 0x05060708u;
    uint32_t* const before = image.pixels;
    // A budget of 4096 x 4096 still reaches every path (scaling included) while keeping
    // each input fast; the size bounds themselves are fixed.
    JpegLoader loader(uint64_t(4096) * 4096);
    if (!loader.load(path, image)) {
        if (image.pixels != before || image.width != 2 || image.height != 1 || image.pixels[0] != 0x01020304u ||
            image.pixels[1] != 0x05060708u)
            __builtin_trap();
        return 0;
    }
    if (!image.pixels || image.width <= 0 || image.height <= 0)
        __builtin_trap();
    for (int64_t i = 0; i < int64_t(image.width) * image.height; ++i)
        if (image.pixels[i] >> 24 != 0xFFu)
            __builtin_trap();
    return 0;
}
