/*
 * Reports whether the show's music loads and how long it plays. Song-named files are decoded whole
 * and their fields copied over. Any other file is read and opened as a module, and its duration is
 * asked of libopenmpt.
 */
#include "platform/module_info.h"

#include "platform/audio_file_stream.h"
#include "platform/music_choice.h"
#include "platform/openmpt_module.h"

#include <exception>
#include <vector>

namespace sound {

ModuleInfo readModuleInfo(const char* path)
{
    ModuleInfo info;
    if (isAudioFileName(path)) {
        const AudioFileInfo audio = readAudioFileInfo(path);
        info.loaded = audio.loaded;
        info.seconds = audio.seconds;
        info.format = audio.format;
        info.reason = audio.reason;
        return info;
    }
    std::vector<char> data;
    if (!readModuleFile(path, data, info.reason))
        return info;
    const std::unique_ptr<openmpt::module> module = openModule(data, true, path, info.reason);
    if (!module)
        return info;
    // get_duration_seconds may throw; the catch leaves loaded false with a reason naming the file.
    try {
        info.seconds = module->get_duration_seconds();
        info.loaded = true;
    } catch (const std::exception& error) {
        info.reason = std::string(path) + ": " + error.what();
    }
    return info;
}

}  // namespace sound
