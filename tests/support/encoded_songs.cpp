/*
 * Makes the test songs: sox writes a tone to DIR/tone.wav, then lame, oggenc, opusenc and flac
 * encode it into the other four files of songFormats.
 */
#include "tests/support/encoded_songs.h"

#include <cstdlib>

const SongFormat songFormats[5] = {
    {"wav", "WAV", 44100},  {"mp3", "MP3", 44100},   {"ogg", "Ogg Vorbis", 44100},
    {"opus", "Opus", 48000}, {"flac", "FLAC", 44100},
};

bool writeEncodedSongs(const std::string& dir, double seconds, std::string& failed)
{
    // Paths are single-quoted for the shell; out leaves its quote open for each command to close
    // after the extension.
    const std::string wav = "'" + dir + "/tone.wav'";
    const std::string out = "'" + dir + "/tone.";
    const std::string commands[] = {
        "sox -n -r 44100 -c 2 -b 16 " + wav + " synth " + std::to_string(seconds) + " sine 440 vol 0.5",
        "lame --quiet " + wav + " " + out + "mp3'",
        "oggenc -Q " + wav + " -o " + out + "ogg'",
        "opusenc --quiet " + wav + " " + out + "opus'",
        "flac -s -f " + wav + " -o " + out + "flac'",
    };
    // The WAV comes first because every encoder reads it. The first nonzero status stops the run,
    // leaves the later files unwritten, and puts that command in failed.
    for (const std::string& command : commands) {
        if (std::system((command + " 2>/dev/null").c_str()) != 0) {
            failed = command;
            return false;
        }
    }
    return true;
}
