#include "imaging/regular_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

const char* const noSuchFileReason = "no such file";

namespace {

const char* const notRegularReason = "not a regular file";

const char* reasonOf(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return noSuchFileReason;
    if (error == EACCES)
        return "permission denied";
    return std::strerror(error);
}

}  // namespace

#ifdef _WIN32

// Windows has no FIFOs to block on; a directory or a device is told apart by stat.
std::FILE* openRegularFile(const char* path, const char*& reason)
{
    struct stat status;
    if (stat(path, &status) != 0) {
        reason = reasonOf(errno);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = notRegularReason;
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        reason = reasonOf(errno);
    return file;
}

#else

// The kind of file is read from the open descriptor, so a path swapped between a check
// and the open cannot slip a FIFO through; O_NONBLOCK keeps a FIFO without a writer from
// holding the open, and is harmless for the regular file that is kept.
std::FILE* openRegularFile(const char* path, const char*& reason)
{
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        reason = reasonOf(errno);
        return nullptr;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = notRegularReason;
        close(descriptor);
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "rb");
    if (!file) {
        reason = reasonOf(errno);
        close(descriptor);
    }
    return file;
}

#endif
