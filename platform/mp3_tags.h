// Where an MP3's audio frames lie between the tags players put around them: ID3v2 at the
// front (a phone's song may carry megabytes of cover art there), APEv2 and ID3v1 at the
// end. For the maker's page, which saves a song without them; the decoder skips them
// either way. Reads the file, never changes it; on any doubt the span is the whole file.
#pragma once
#include <cstdint>

namespace sound {

struct ByteSpan {
    uint64_t start = 0;
    uint64_t end = 0;  // one past the last byte
};

ByteSpan mp3AudioSpan(const char* path);

}  // namespace sound
