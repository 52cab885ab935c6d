#include "platform/openmpt_module.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>
#include <streambuf>
#include <sys/stat.h>
#include <sys/types.h>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

namespace {

// libopenmpt logs its warnings to a stream; the show reports only its own one line.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};
NullBuffer nullBuffer;
std::ostream nullLog(&nullBuffer);

// One descriptor for the whole reading: the checks and the read see the same file.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const char* path)
    {
#ifdef _WIN32
        fd = ::_open(path, _O_RDONLY | _O_BINARY);
#else
        // O_NONBLOCK: opening a FIFO with no writer (or a device that waits) returns at
        // once instead of hanging; regular files read the same either way.
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    }
    ~ReadOnlyFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd = -1;
};

std::string mebibytes(size_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

bool readModuleFile(const char* path, std::vector<char>& data, std::string& reason)
{
    data.clear();
    ReadOnlyFile file(path);
    if (file.fd < 0) {
        // As for the pictures: only a missing file hints at the working directory.
        reason = std::string(path) + (errno == ENOENT ? ": no such file (run from the assets directory)"
                                                      : std::string(": cannot open the file (") + std::strerror(errno) + ")");
        return false;
    }
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        reason = std::string(path) + ": cannot read the file (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = std::string(path) + ": not a regular file";
        return false;
    }
    const std::string tooLarge =
        std::string(path) + ": larger than " + mebibytes(maxModuleBytes) + ", more than any module needs";
    if (static_cast<unsigned long long>(info.st_size) > maxModuleBytes) {
        reason = tooLarge;
        return false;
    }
    try {
        // The size is a hint only: the file may change while it is read.
        data.resize(static_cast<size_t>(info.st_size) + 1);
        size_t used = 0;
        for (;;) {
            if (used == data.size()) {
                if (used > maxModuleBytes) {
                    data.clear();
                    reason = tooLarge;
                    return false;
                }
                data.resize(std::min(maxModuleBytes + 1, std::max<size_t>(2 * used, 65536)));
            }
            const auto got = ::read(file.fd, data.data() + used, static_cast<unsigned>(data.size() - used));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                reason = std::string(path) + ": cannot read the file (" + std::strerror(errno) + ")";
                data.clear();
                return false;
            }
            if (got == 0)
                break;
            used += static_cast<size_t>(got);
        }
        if (used > maxModuleBytes) {
            data.clear();
            reason = tooLarge;
            return false;
        }
        data.resize(used);
    } catch (const std::bad_alloc&) {
        data.clear();
        reason = std::string(path) + ": not enough memory to read the file";
        return false;
    }
    return true;
}

std::unique_ptr<openmpt::module> openModule(const std::vector<char>& data, bool ramps, const char* name,
                                            std::string& reason)
{
    try {
        auto module = std::make_unique<openmpt::module>(data, nullLog);
        module->set_repeat_count(0);
        // libopenmpt's default ramping strength is -1; 0 turns ramping off.
        module->set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, ramps ? -1 : 0);
        // No dither, so the output is the same on every run.
        module->ctl_set_integer("dither", 0);
        return module;
    } catch (const std::exception& error) {
        reason = std::string(name) + ": " + error.what();
        return nullptr;
    }
}

}  // namespace sound
