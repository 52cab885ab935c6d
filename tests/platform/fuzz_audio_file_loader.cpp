// libFuzzer target for the audio-file path (clang, -DINTRO_FUZZ=ON): each input becomes an
// in-memory file, opened by AudioFileStream as the show opens music.mp3 (the format read
// from the content), played a short stretch, moved to a position and played again, and
// measured whole as intro-check does. A file that does not open must say why. Not part of
// the test suite.
#include "platform/audio_file_stream.h"
#include "tests/support/memory_file.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = memoryFileHolding(data, size);
    sound::AudioFileStream stream;
    std::string reason;
    if (!stream.open(path, 44100, true, reason)) {
        if (reason.empty())
            __builtin_trap();
        return 0;
    }
    // About a tenth of a second, from the start and from a position within the song.
    std::vector<int16_t> out(2 * 4410);
    if (stream.read(out.data(), 4410) > 4410)
        __builtin_trap();
    const double seconds = stream.headerSeconds();
    stream.setPosition(seconds > 0.0 ? seconds / 2 : 0.5);
    if (stream.read(out.data(), 4410) > 4410)
        __builtin_trap();
    const sound::AudioFileInfo info = sound::readAudioFileInfo(path);
    if (!info.loaded && info.reason.empty())
        __builtin_trap();
    return 0;
}
