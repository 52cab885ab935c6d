/*
 * Looks for the fixed song names in the working directory, in the order of songNames, and takes
 * the first one present as the music, falling back to the tracker module name when none is. Any
 * later names present are joined into passedOver and named in a one-line note. isAudioFileName
 * decides by the last extension alone.
 */
#include "platform/music_choice.h"

#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace sound {

namespace {

const char* const songNames[] = {"music.mp3", "music.ogg", "music.opus", "music.flac", "music.wav"};
const char* const moduleName = "velorine.it";

bool present(const char* path)
{
    // A name counts as present unless stat fails with ENOENT, so a permission error or a broken
    // path component still selects it.
    struct stat info;
    return ::stat(path, &info) == 0 || errno != ENOENT;
}

}  // namespace

MusicChoice chooseMusicFile()
{
    MusicChoice choice;
    std::string others;
    for (const char* name : songNames) {
        if (!present(name))
            continue;
        // The first name found wins; e.g. with music.ogg and music.wav present, the path is
        // music.ogg and others is "music.wav".
        if (choice.path.empty())
            choice.path = name;
        else
            others += std::string(others.empty() ? "" : ", ") + name;
    }
    if (choice.path.empty())
        choice.path = moduleName;
    else if (!others.empty())
        choice.note = "music: playing " + choice.path + "; not " + others + " (one music file is played)";
    choice.passedOver = others;
    return choice;
}

bool isAudioFileName(const std::string& path)
{
    const size_t dot = path.rfind('.');
    // A dot followed later by '/' belongs to a directory name, so "dir.v2/song" has no extension
    // and is refused.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : {"mp3", "ogg", "opus", "flac", "wav"})
        if (extension == known)
            return true;
    return false;
}

}  // namespace sound
