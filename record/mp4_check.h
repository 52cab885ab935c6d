// Checks an encoded MP4 before it takes its final name: an encoder that exits 0 having
// written nothing (or a file cut short) must not pass for a recording. Read from the
// file's own boxes, so it needs no second program and sees exactly what was written.
#pragma once
#include <cstdint>
#include <string>

// What the boxes say. A track counts when its media handler is 'vide' or 'soun'.
struct Mp4Contents {
    uint64_t videoSamples = 0;  // frames in the first video track (0: no such track)
    uint64_t audioSamples = 0;  // sample entries in the first audio track
    uint64_t mediaBytes = 0;    // payload of the 'mdat' boxes
    bool videoTrack = false;
    bool audioTrack = false;
};

// false with a reason when the file is not an MP4 whose boxes can be walked: no 'ftyp'
// first, no 'moov', a box that runs past the end of the file.
bool readMp4Contents(const std::string& path, Mp4Contents& contents, std::string& reason);

// true when `path` holds a video track with frames, an audio track with samples when
// `withAudio`, and media data; otherwise false with one line naming `shownName`.
bool checkEncodedVideo(const std::string& path, bool withAudio, const std::string& shownName, std::string& error);
