// The sound layer on libopenmpt (modules), libsndfile (audio files) and SDL2 audio
// (output). The song is rendered on SDL's audio thread: the main thread touches it only
// under the device lock, and the end of the song crosses over as an atomic.
#include "platform/sound.h"

#include "platform/audio_file_stream.h"
#include "platform/music_choice.h"
#include "platform/openmpt_module.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace sound {

namespace {

enum class Playback { stopped, playing, endRendered, playedOut };

struct Player {
    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    // One of the two is loaded: a tracker module or an audio file.
    std::unique_ptr<openmpt::module> module;
    std::unique_ptr<AudioFileStream> stream;
    MusicHandle handle = 0;
    std::atomic<Playback> playback{Playback::stopped};
    int callbacksAfterEnd = 0;  // audio thread only

    // The audio thread must stop before the module it reads is freed at exit.
    ~Player()
    {
        if (device)
            SDL_CloseAudioDevice(device);
    }
};

Player player;
char errorText[512] = "";

void setError(const std::string& reason)
{
    std::snprintf(errorText, sizeof errorText, "%s", reason.c_str());
}

void fill(void*, Uint8* stream, int length)
{
    auto* out = reinterpret_cast<int16_t*>(stream);
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(int16_t));
    size_t rendered = 0;
    Playback state = player.playback.load();
    if (state == Playback::playing && (player.module || player.stream)) {
        rendered = player.module ? player.module->read_interleaved_stereo(player.rate, frames, out)
                                 : player.stream->read(out, frames);
        if (rendered < frames) {
            player.callbacksAfterEnd = 0;
            player.playback = Playback::endRendered;
        }
    } else if (state == Playback::endRendered) {
        // The buffer with the song's last samples has been taken by the device once
        // SDL asks for the buffer after the next one.
        if (++player.callbacksAfterEnd >= 2)
            player.playback = Playback::playedOut;
    }
    std::fill(out + rendered * 2, out + frames * 2, int16_t(0));
}

}  // namespace

bool init(int device, uint32_t rate, uint32_t, void*, const void*)
{
    if (player.device)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        setError(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms at 44100 Hz
    want.callback = fill;
    // Device 1 is the default output; other numbers name SDL's devices from 2 on.
    const char* name = device > 1 ? SDL_GetAudioDeviceName(device - 2, 0) : nullptr;
    SDL_AudioSpec have{};
    player.device = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
    if (!player.device) {
        setError(std::string("no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    player.rate = have.freq;
    return true;
}

namespace {

// The song takes the player's place under the device lock; the one it replaces is freed
// after the lock is left.
MusicHandle installSong(std::unique_ptr<openmpt::module> module, std::unique_ptr<AudioFileStream> stream)
{
    if (player.device)
        SDL_LockAudioDevice(player.device);
    std::swap(player.module, module);
    std::swap(player.stream, stream);
    player.playback = Playback::stopped;
    ++player.handle;
    MusicHandle handle = player.handle;
    if (player.device)
        SDL_UnlockAudioDevice(player.device);
    return handle;
}

bool loaded(MusicHandle handle)
{
    return (player.module || player.stream) && handle == player.handle;
}

void setSongPosition(double seconds)
{
    if (player.module)
        player.module->set_position_seconds(seconds);
    else
        player.stream->setPosition(seconds);
}

}  // namespace

MusicHandle musicLoad(bool fromMemory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                      uint32_t)
{
    const bool ramps = (flags & musicRamps) != 0;
    std::string reason;
    if (!fromMemory && isAudioFileName(static_cast<const char*>(file))) {
        // Decoded as it plays, at the device's rate: the offset and length are the module's.
        auto stream = std::make_unique<AudioFileStream>();
        if (!stream->open(static_cast<const char*>(file), player.rate, ramps, reason)) {
            setError(reason);
            return 0;
        }
        return installSong(nullptr, std::move(stream));
    }
    std::vector<char> data;
    if (fromMemory) {
        const char* bytes = static_cast<const char*>(file) + offset;
        data.assign(bytes, bytes + length);
    } else {
        if (!readModuleFile(static_cast<const char*>(file), data, reason)) {
            setError(reason);
            return 0;
        }
        data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(offset, data.size())));
        if (length && data.size() > length)
            data.resize(length);
    }
    std::unique_ptr<openmpt::module> module =
        openModule(data, ramps, fromMemory ? "module" : static_cast<const char*>(file), reason);
    if (!module) {
        setError(reason);
        return 0;
    }
    return installSong(std::move(module), nullptr);
}

bool start()
{
    if (!player.device)
        return false;
    SDL_PauseAudioDevice(player.device, 0);
    return true;
}

bool musicSetPosition(MusicHandle handle, double seconds)
{
    if (!loaded(handle)) {
        setError("no music to position");
        return false;
    }
    if (player.device)
        SDL_LockAudioDevice(player.device);
    setSongPosition(seconds);
    if (player.device)
        SDL_UnlockAudioDevice(player.device);
    return true;
}

bool channelPlay(MusicHandle handle, bool restart)
{
    if (!player.device || !loaded(handle))
        return false;
    SDL_LockAudioDevice(player.device);
    if (restart)
        setSongPosition(0.0);
    player.playback = Playback::playing;
    SDL_UnlockAudioDevice(player.device);
    return true;
}

uint32_t channelIsActive(MusicHandle handle)
{
    if (!loaded(handle))
        return 0;
    Playback state = player.playback.load();
    return state == Playback::playing || state == Playback::endRendered ? 1 : 0;
}

bool stop()
{
    if (!player.device)
        return false;
    SDL_PauseAudioDevice(player.device, 1);
    return true;
}

const char* soundError()
{
    return errorText;
}

}  // namespace sound
