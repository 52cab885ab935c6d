// A music file the owner brings to the maker's page, under whatever name it had: is it
// music the show plays, a song (an audio file, read by its content) or a tracker module,
// and by which name would the show take it. Includes no library header; never throws.
#pragma once
#include "platform/mp3_tags.h"

#include <string>

namespace sound {

struct BroughtMusic {
    // "music.mp3", "music.ogg", "music.opus", "music.flac", "music.wav" or "velorine.it";
    // empty when it plays as neither.
    std::string saveAs;
    std::string reason;  // one line naming the file, when it plays as neither
    // The bytes the show reads: an MP3 without its tags, any other file whole.
    ByteSpan audio;
};

// A file named like a song (.mp3, .ogg, .opus, .flac, .wav) is taken as one only; any
// other name as a module first, then as a song.
BroughtMusic readBroughtMusic(const char* path);

}  // namespace sound
