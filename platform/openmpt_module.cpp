#include "platform/openmpt_module.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <streambuf>

namespace sound {

namespace {

// libopenmpt logs its warnings to a stream; the show reports only its own one line.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};
NullBuffer nullBuffer;
std::ostream nullLog(&nullBuffer);

}  // namespace

bool readModuleFile(const char* path, std::vector<char>& data, std::string& reason)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::string(path) + ": cannot open the file";
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
