// What a music module holds for the show, read the way the show reads it (the same file
// checks and module opening): whether it loads, and how long it plays once through.
// For intro-check; includes no library header. Never throws; a failure gives the reason.
#pragma once
#include <string>

namespace sound {

struct ModuleInfo {
    bool loaded = false;
    double seconds = 0.0;  // playing time once through, when loaded
    std::string reason;    // one line naming the file, when not loaded
};

ModuleInfo readModuleInfo(const char* path);

}  // namespace sound
