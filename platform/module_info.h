// What the show's music holds, read the way the show reads it (the same file checks and
// module opening or audio decoding): whether it loads, and how long it plays once through.
// For intro-check; includes no library header. Never throws; a failure gives the reason.
#pragma once
#include <string>

namespace sound {

struct ModuleInfo {
    bool loaded = false;
    double seconds = 0.0;  // playing time once through, when loaded
    std::string format;    // an audio file's format ("MP3", ...); empty for a module
    std::string reason;    // one line naming the file, when not loaded
};

ModuleInfo readModuleInfo(const char* path);

}  // namespace sound
