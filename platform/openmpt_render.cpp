/*
 * Implements MusicRender for tracker modules only. load reads the file with readModuleFile and
 * opens it with volume ramping on. render pulls 16-bit stereo frames from libopenmpt at
 * renderRate, and durationSeconds gives libopenmpt's estimate, or 0 with nothing loaded.
 */
#include "platform/music_render.h"

#include "platform/openmpt_module.h"

#include <vector>

namespace sound {

struct MusicRender::Module {
    std::unique_ptr<openmpt::module> decoder;
};

MusicRender::MusicRender() = default;
MusicRender::~MusicRender() = default;

bool MusicRender::load(const char* path)
{
    // Dropped first, so after a failed load render gives 0 frames.
    module.reset();
    std::vector<char> data;
    if (!readModuleFile(path, data, reason))
        return false;
    // The live show loads its module with volume ramping on.
    auto decoder = openModule(data, true, path, reason);
    if (!decoder)
        return false;
    module = std::make_unique<Module>(Module{std::move(decoder)});
    reason.clear();
    return true;
}

size_t MusicRender::render(int16_t* out, size_t frames)
{
    if (!module)
        return 0;
    return module->decoder->read_interleaved_stereo(renderRate, frames, out);
}

double MusicRender::durationSeconds() const
{
    return module ? module->decoder->get_duration_seconds() : 0.0;
}

}  // namespace sound
