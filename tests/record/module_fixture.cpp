// Test fixture for the recorder's end-to-end test: writes the short test module and
// prints its length in seconds as libopenmpt measures it.
// Usage: module_fixture PATH SECONDS
#include "platform/music_render.h"
#include "tests/support/short_module.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: module_fixture PATH SECONDS\n");
        return 2;
    }
    if (!writeShortModule(argv[1], std::atof(argv[2]))) {
        std::fprintf(stderr, "module_fixture: cannot write %s\n", argv[1]);
        return 1;
    }
    sound::MusicRender music;
    if (!music.load(argv[1])) {
        std::fprintf(stderr, "module_fixture: %s\n", music.error().c_str());
        return 1;
    }
    std::printf("%.6f\n", music.durationSeconds());
    return 0;
}
