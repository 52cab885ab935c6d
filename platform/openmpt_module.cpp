/*
 * Reads a module file whole into memory through RegularFile, growing the buffer until end of file
 * and refusing anything past maxModuleBytes. openModule then builds a libopenmpt module from those
 * bytes, with its log sent to a stream that discards everything. It is set to play once, with the
 * chosen ramping and no dither. Both functions report failure as a one-line reason rather than an
 * exception: bad_alloc and libopenmpt's exceptions are caught here.
 */
#include "platform/openmpt_module.h"

#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>
#include <streambuf>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

namespace {

// libopenmpt logs its warnings to a stream; the show reports only its own one line.
struct NullBuffer : std::streambuf {
    // Returning c rather than EOF reports each write as successful, so the log stream never enters
    // a failed state while the text is dropped.
    int overflow(int c) override { return c; }
};
NullBuffer nullBuffer;
std::ostream nullLog(&nullBuffer);

const char* const tooLargeNote = "more than any module needs";

}  // namespace

bool readModuleFile(const char* path, std::vector<char>& data, std::string& reason)
{
    data.clear();
    RegularFile file;
    if (!file.open(path, maxModuleBytes, tooLargeNote, reason))
        return false;
    const std::string tooLarge = std::string(path) + ": " + tooLargeReason(maxModuleBytes, tooLargeNote);
    try {
        // The size is a hint only: the file may change while it is read.
        data.resize(static_cast<size_t>(file.size()) + 1);
        size_t used = 0;
        for (;;) {
            if (used == data.size()) {
                // Growth stops at maxModuleBytes + 1, so a full buffer of that size proves the
                // file holds more than the limit.
                if (used > maxModuleBytes) {
                    data.clear();
                    reason = tooLarge;
                    return false;
                }
                // E.g. a stat size of 1000 gives 1001 bytes; if the file grew past that, the
                // buffer becomes 65536, then doubles (131072, …), never beyond maxModuleBytes + 1.
                data.resize(std::min(maxModuleBytes + 1, std::max<size_t>(2 * used, 65536)));
            }
            const auto got = ::read(file.descriptor(), data.data() + used, static_cast<unsigned>(data.size() - used));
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
        // The last read can bring used up to maxModuleBytes + 1 without another pass through the
        // check above.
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
        // A repeat count of 0 plays the song once and then ends.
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
