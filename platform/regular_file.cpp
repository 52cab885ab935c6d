#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

RegularFile::~RegularFile()
{
    if (fd >= 0)
        ::close(fd);
}

std::string tooLargeReason(uint64_t maxBytes, const char* tooLarge)
{
    return "larger than " + std::to_string(maxBytes >> 20) + " MiB, " + tooLarge;
}

bool RegularFile::open(const char* path, uint64_t maxBytes, const char* tooLarge, std::string& reason)
{
    // One descriptor for the whole reading: the checks and the reads see the same file.
#ifdef _WIN32
    fd = ::_open(path, _O_RDONLY | _O_BINARY);
#else
    // O_NONBLOCK: opening a FIFO with no writer (or a device that waits) returns at
    // once instead of hanging; regular files read the same either way.
    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    if (fd < 0) {
        // As for the pictures: only a missing file hints at the working directory.
        reason = std::string(path) + (errno == ENOENT ? ": no such file (run from the assets directory)"
                                                      : std::string(": cannot open the file (") + std::strerror(errno) + ")");
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        reason = std::string(path) + ": cannot read the file (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = std::string(path) + ": not a regular file";
        return false;
    }
    bytes = static_cast<uint64_t>(info.st_size);
    if (bytes > maxBytes) {
        reason = std::string(path) + ": " + tooLargeReason(maxBytes, tooLarge);
        return false;
    }
    return true;
}

}  // namespace sound
