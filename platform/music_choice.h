// Which file is the show's music: the owner's own song (music.mp3, music.ogg, music.opus,
// music.flac or music.wav, first found in that order) in the working directory, else our
// tracker module velorine.it. A name that is there counts even when it is not a
// readable file, so that a broken song is reported instead of quietly replaced.
#pragma once
#include <string>

namespace sound {

struct MusicChoice {
    std::string path;
    // One line when more than one music.* file is there: which one plays.
    std::string note;
    // The other music.* files there, ", " between; empty when there are none.
    std::string passedOver;
};

MusicChoice chooseMusicFile();

// True for the names played as an audio file (.mp3, .ogg, .opus, .flac, .wav, any case;
// the format itself is read from the content), false for a tracker module.
bool isAudioFileName(const std::string& path);

}  // namespace sound
