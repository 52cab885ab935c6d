// Test songs: one generated 440 Hz tone (44100 Hz stereo, half of full scale), written
// as WAV by sox and encoded from it with Debian's encoders into the other four formats.
#pragma once
#include <string>

struct SongFormat {
    const char* extension;  // also the file's name: tone.mp3, ...
    const char* name;       // as the sound layer names the format
    int rate;               // the rate the file decodes at (Opus always decodes at 48 kHz)
};
extern const SongFormat songFormats[5];

// DIR/tone.EXT for every format, `seconds` long; false with the command that failed.
bool writeEncodedSongs(const std::string& dir, double seconds, std::string& failed);
