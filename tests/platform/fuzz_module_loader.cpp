// libFuzzer target for the module path (clang, -DINTRO_FUZZ=ON): each input becomes an
// in-memory file, read by readModuleFile and opened by openModule as the show does, and
// a short stretch of it is rendered. The read must give back exactly the input; a module
// that opens must render without fault. Not part of the test suite.
#include "platform/openmpt_module.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

int memoryFile = -1;
std::string memoryPath;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (memoryFile < 0) {
        memoryFile = memfd_create("fuzz.it", 0);
        if (memoryFile < 0)
            __builtin_trap();
        memoryPath = "/proc/self/fd/" + std::to_string(memoryFile);
    }
    if (ftruncate(memoryFile, 0) != 0 || pwrite(memoryFile, data, size, 0) != ssize_t(size))
        __builtin_trap();

    std::vector<char> bytes;
    std::string reason;
    if (!sound::readModuleFile(memoryPath.c_str(), bytes, reason) || bytes.size() != size ||
        (size && std::memcmp(bytes.data(), data, size) != 0))
        __builtin_trap();
    auto module = sound::openModule(bytes, true, "fuzz.it", reason);
    if (!module) {
        if (reason.empty())
            __builtin_trap();
        return 0;
    }
    // About a tenth of a second at the show's rate: enough to run the first rows.
    std::vector<int16_t> out(2 * 4410);
    module->read_interleaved_stereo(44100, 4410, out.data());
    (void)module->get_duration_seconds();
    return 0;
}
