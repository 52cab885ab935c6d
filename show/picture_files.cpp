#include "show/picture_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

bool PictureFiles::load(const char* path, Image& image)
{
    if (loader.load(path, image))
        return true;
    if (std::find(reported.begin(), reported.end(), path) != reported.end())
        return false;
    reported.emplace_back(path);
    // Only a missing file hints at the working directory: a file that is there but
    // broken is named with the decoder's reason alone.
    const char* reason = loader.lastError();
    if (std::strcmp(reason, JpegLoader::missingFileReason()) == 0)
        std::fprintf(stderr, "intro: %s: %s (run from the assets directory)\n", path, reason);
    else
        std::fprintf(stderr, "intro: %s: %s\n", path, reason);
    return false;
}
