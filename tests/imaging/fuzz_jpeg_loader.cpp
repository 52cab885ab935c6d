// libFuzzer target for JpegLoader::load (clang, -DINTRO_FUZZ=ON): each input becomes an
// in-memory file. A failed load must leave the image as it was; a successful one must
// hold width x height opaque pixels. Not part of the test suite.
#include "imaging/jpeg_loader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int memoryFile = -1;
std::string memoryPath;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (memoryFile < 0) {
        memoryFile = memfd_create("fuzz.jpg", 0);
        if (memoryFile < 0)
            __builtin_trap();
        memoryPath = "/proc/self/fd/" + std::to_string(memoryFile);
    }
    if (ftruncate(memoryFile, 0) != 0 || pwrite(memoryFile, data, size, 0) != ssize_t(size))
        __builtin_trap();

    Image image;
    image.install(Image::allocatePixels(2, 1), 2, 1);
    image.pixels[0] = 0x01020304u;
    image.pixels[1] = 0x05060708u;
    uint32_t* const before = image.pixels;
    // A budget of 4096 x 4096 still reaches every path (scaling included) while keeping
    // each input fast; the size bounds themselves are fixed.
    JpegLoader loader(uint64_t(4096) * 4096);
    if (!loader.load(memoryPath.c_str(), image)) {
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
