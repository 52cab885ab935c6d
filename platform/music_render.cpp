/*
 * Loads either an audio file stream or a libopenmpt module, chosen by the file name's extension.
 * render and durationSeconds then dispatch to whichever one is held. Output is stereo at
 * renderRate: an audio stream's read or libopenmpt's read_interleaved_stereo.
 */
#include "platform/music_render.h"

#include "platform/audio_file_stream.h"
#include "platform/music_choice.h"
#include "platform/openmpt_module.h"

#include <cmath>
#include <vector>

namespace sound {

// One of the two is loaded: a tracker module or an audio file.
struct MusicRender::Module {
    std::unique_ptr<openmpt::module> decoder;
    std::unique_ptr<AudioFileStream> stream;
};

MusicRender::MusicRender() = default;
MusicRender::~MusicRender() = default;

bool MusicRender::load(const char* path)
{
    // Dropped first, so a failed load leaves nothing loaded and render returns 0 instead of
    // playing the previous song.
    module.reset();
    if (isAudioFileName(path)) {
        // The live show loads its song with volume ramping on.
        auto stream = std::make_unique<AudioFileStream>();
        if (!stream->open(path, renderRate, true, reason))
            return false;
        // Exactly one of the two pointers is set, which is what render and durationSeconds test to
        // pick their branch.
        module = std::make_unique<Module>(Module{nullptr, std::move(stream)});
        reason.clear();
        return true;
    }
    std::vector<char> data;
    if (!readModuleFile(path, data, reason))
        return false;
    auto decoder = openModule(data, true, path, reason);
    if (!decoder)
        return false;
    module = std::make_unique<Module>(Module{std::move(decoder), nullptr});
    reason.clear();
    return true;
}

size_t MusicRender::render(int16_t* out, size_t frames)
{
    if (!module)
        return 0;
    if (module->stream)
        return module->stream->read(out, frames);
    // The returned count is the number of frames libopenmpt rendered, fewer than asked at the
    // song's end.
    return module->decoder->read_interleaved_stereo(renderRate, frames, out);
}

double MusicRender::durationSeconds() const
{
    if (!module)
        return 0.0;
    if (module->stream)
        return module->stream->headerSeconds();
    return module->decoder->get_duration_seconds();
}

uint64_t MusicRender::recordedFrames() const
{
    const double seconds = durationSeconds();
    // Rounded to the nearest frame, e.g. 180.5 s × 44100 = 7960050 frames; a negative duration
    // gives UINT64_MAX instead.
    return seconds >= 0.0 ? static_cast<uint64_t>(std::llround(seconds * renderRate)) : UINT64_MAX;
}

}  // namespace sound
