// Opening a file the show reads (music, for now) without ever blocking on the open: a
// directory, FIFO, device or socket (or a symlink to one) is refused as "not a regular
// file", and so is a file over a size bound. Failures give one line naming the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace sound {

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // tooLarge ends the reason for a file over maxBytes, after "larger than N MiB, ".
    bool open(const char* path, uint64_t maxBytes, const char* tooLarge, std::string& reason);
    int descriptor() const { return fd; }
    // The size fstat gave at the open: a hint only, the file may change while it is read.
    uint64_t size() const { return bytes; }

private:
    int fd = -1;
    uint64_t bytes = 0;
};

// "larger than 64 MiB, more than any module needs"
std::string tooLargeReason(uint64_t maxBytes, const char* tooLarge);

}  // namespace sound
