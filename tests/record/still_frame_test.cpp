// A still at show time T from intro-record's own path (the frames before T run undrawn)
// against the same moment with every frame drawn: the same PNG bytes. Each picture is
// made in a child process, because the show's objects are prepared once per process.
// Without textures the swarms are plain quads in the current colour, so a sprite out of
// place or a colour not carried over from a skipped page frame shows in the pixels.
#include "main/show_wiring.h"
#include "record/offscreen_show.h"
#include "record/png_writer.h"
#include "record/recorder.h"
#include "record/simulated_clock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int fps = 4;
constexpr int width = 160, height = 120;

std::string workDir;

// In a child: the frame at `seconds` into `png`, by the recorder or by drawing every frame.
bool makeStill(double seconds, bool everyFrame, const std::string& png)
{
    if (::chdir(workDir.c_str()) != 0)
        return false;
    wireShow();
    std::string error;
    if (!everyFrame) {
        RecordOptions options;
        options.mode = RecordOptions::Mode::still;
        options.output = png;
        options.fps = fps;
        options.width = width;
        options.height = height;
        options.stillSeconds = seconds;
        if (!recordStill(options, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty();
    }
    OffscreenShow show;
    if (!show.open(width, height, fps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const uint64_t last = frameAtSeconds(seconds, fps);
    for (uint64_t n = 0; n <= last; ++n)
        show.render(n);
    Picture picture;
    show.read(picture);
    return writePng(png, picture, error);
}

std::vector<char> stillBytes(double seconds, bool everyFrame)
{
    const std::string png = workDir + "/" + std::to_string(seconds) + (everyFrame ? "-drawn" : "-skipped") + ".png";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(makeStill(seconds, everyFrame, png) ? 0 : 1);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << png;
    std::ifstream in(png, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(png.c_str());
    return bytes;
}

TEST(StillFrame, SkippingTheEarlierFramesGivesTheSameBytesAsDrawingThem)
{
    char dir[] = "/tmp/record-still-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    workDir = dir;
    // Frame 0 (the preparation's own frame), frame 1 (the first page frame: colour still
    // black from the preparation), inside page 0, between pages 0 and 1, inside page 3
    // with a photo card, and after the last page.
    const double times[] = {0.0, 0.25, 10.0, 25.25, 80.0, 121.0};
    std::vector<std::vector<char>> seen;
    for (double t : times) {
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        const std::vector<char> skipped = stillBytes(t, false);
        const std::vector<char> drawn = stillBytes(t, true);
        ASSERT_GT(drawn.size(), 100u);
        EXPECT_TRUE(skipped == drawn) << skipped.size() << " against " << drawn.size() << " bytes";
        for (const std::vector<char>& earlier : seen)
            EXPECT_FALSE(earlier == drawn) << "two moments gave one picture";
        seen.push_back(drawn);
    }
    ::unlink((workDir + "/log.txt").c_str());
    ::rmdir(dir);
}

}  // namespace
