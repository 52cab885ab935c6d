// The sound layer: plays one song, a tracker module or an audio file, through the
// default audio output.
// Seven calls, used in this order by the main loop: init, load, start, set position
// (only for a later start), play, is-active, and stop. Failures return 0/false and
// leave a one-line reason in soundError().
#pragma once
#include <cstdint>

namespace sound {

using MusicHandle = uint32_t;  // 0 = none

// Volume ramping on: soft edges on sample starts and volume changes (an audio file: a
// 10 ms fade-in wherever it starts).
constexpr uint32_t musicRamps = 0x400;

// device 1 is the default output. Opens it at `rate` Hz stereo, paused.
bool init(int device, uint32_t rate, uint32_t flags, void* window, const void* guid);
// Reads a module file (fromMemory false: `file` is a path to a regular file of at most
// 64 MiB; anything else fails with its reason), plays it once, dither off. A path named
// like an audio file (.mp3, .ogg, .opus, .flac, .wav) is a regular file of at most
// 1 GiB, decoded while it plays; offset and length apply to modules only.
MusicHandle musicLoad(bool fromMemory, const void* file, uint64_t offset, uint32_t length,
                      uint32_t flags, uint32_t rate);
bool start();
// Where the next play begins, seconds into the song; a play with restart goes back to 0.
bool musicSetPosition(MusicHandle handle, double seconds);
bool channelPlay(MusicHandle handle, bool restart);
// Non-zero while the song plays or its last samples are still to be heard; 0 after.
uint32_t channelIsActive(MusicHandle handle);
bool stop();

const char* soundError();

}  // namespace sound
