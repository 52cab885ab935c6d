/*
 * Decides how a brought file would play and by which name the show would take it. Names ending
 * like a song go only through openSong. openSong opens the file with AudioFileStream, names it
 * from its own extension or from the decoded format, and sets the bytes to save: the whole file,
 * or for an MP3 the span mp3AudioSpan gives. Any other name is tried as a module first, then as a
 * song.
 */
#include "platform/brought_music.h"

#include "platform/audio_file_stream.h"
#include "platform/music_choice.h"
#include "platform/openmpt_module.h"

#include <cctype>
#include <sys/stat.h>
#include <vector>

namespace sound {

namespace {

std::string lowerExtension(const std::string& path)
{
    // With no dot, npos + 1 wraps to 0 and the whole path is kept.
    std::string extension = path.substr(path.rfind('.') + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Any name among the songs' plays any format libsndfile reads: the content decides.
std::string songNameFor(const std::string& format)
{
    if (format == "MP3")
        return "music.mp3";
    if (format == "Ogg Vorbis" || format == "Ogg")
        return "music.ogg";
    if (format == "Opus")
        return "music.opus";
    if (format == "FLAC")
        return "music.flac";
    return "music.wav";
}

bool openSong(const char* path, BroughtMusic& music)
{
    AudioFileStream song;
    std::string reason;
    // The stream is only opened here, never read: opening is enough to check and name the format.
    if (!song.open(path, 44100, false, reason)) {
        music.reason = reason;
        return false;
    }
    // "Song.MP3" becomes "music.mp3"; an unrecognised name takes the name of the format it decodes
    // as.
    music.saveAs = isAudioFileName(path) ? "music." + lowerExtension(path) : songNameFor(song.formatName());
    struct stat info;
    // If stat fails, audio keeps its default span.
    if (::stat(path, &info) == 0)
        music.audio = {0, uint64_t(info.st_size)};
    if (song.formatName() == "MP3")
        music.audio = mp3AudioSpan(path);
    return true;
}

}  // namespace

BroughtMusic readBroughtMusic(const char* path)
{
    BroughtMusic music;
    if (isAudioFileName(path)) {
        openSong(path, music);
        return music;
    }
    std::vector<char> data;
    std::string reason;
    if (readModuleFile(path, data, reason) && openModule(data, false, path, reason)) {
        music.saveAs = "velorine.it";
        music.audio = {0, data.size()};
        return music;
    }
    // A separate result, so a failed song attempt leaves the module's reason in the answer.
    BroughtMusic song;
    if (openSong(path, song))
        return song;
    music.reason = reason;
    return music;
}

}  // namespace sound
