// The fuzz targets' input as a file: one in-memory file per process, rewritten with each
// input, so the code under test opens a real path as the show does. Traps when the
// kernel will not give one (the fuzz run is pointless then).
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline const char* memoryFileHolding(const uint8_t* data, size_t size)
{
    static int file = -1;
    static std::string path;
    if (file < 0) {
        file = memfd_create("fuzz-input", 0);
        if (file < 0)
            __builtin_trap();
        path = "/proc/self/fd/" + std::to_string(file);
    }
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != ssize_t(size))
        __builtin_trap();
    return path.c_str();
}
