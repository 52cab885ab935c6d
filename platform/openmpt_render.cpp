#include "platform/music_render.h"

#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <iterator>
#include <ostream>
#include <streambuf>
#include <vector>

namespace sound {

namespace {
// libopenmpt's warnings would garble the progress line; the recorder reports one line.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};
NullBuffer nullBuffer;
std::ostream nullLog(&nullBuffer);
}  // namespace

struct MusicRender::Module {
    openmpt::module decoder;
    explicit Module(const std::vector<char>& data) : decoder(data, nullLog) {}
};

MusicRender::MusicRender() = default;
MusicRender::~MusicRender() = default;

bool MusicRender::load(const char* path)
{
    module.reset();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::string(path) + ": cannot open the file";
        return false;
    }
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        auto loaded = std::make_unique<Module>(data);
        // The same three settings as the live layer (openmpt_sound.cpp).
        loaded->decoder.set_repeat_count(0);
        loaded->decoder.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, -1);
        loaded->decoder.ctl_set_integer("dither", 0);
        module = std::move(loaded);
    } catch (const std::exception& error) {
        reason = std::string(path) + ": " + error.what();
        return false;
    }
    reason.clear();
    return true;
}

size_t MusicRender::render(int16_t* out, size_t frames)
{
    if (!module)
        return 0;
    return module->decoder.read_interleaved_stereo(renderRate, frames, out);
}

double MusicRender::durationSeconds() const
{
    return module ? module->decoder.get_duration_seconds() : 0.0;
}

}  // namespace sound
