// The recorder's pure parts: command line, frame arithmetic, progress line, pending
// files and the PNG writer (read back by ImageMagick, an independent decoder).
#include "record/pending_file.h"
#include "record/png_writer.h"
#include "record/progress_bar.h"
#include "record/record_options.h"
#include "record/simulated_clock.h"
#include "shell/show_clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Global definitions, as in the other recorder tests, for other translation units to refer to.
ShowClock frameClock;
ShowClock showClock;

namespace {

// Puts a program name in argv[0] so that the parser sees the layout of a real argv.
std::vector<const char*> argvOf(std::initializer_list<const char*> args)
{
    std::vector<const char*> argv = {"intro-record"};
    argv.insert(argv.end(), args);
    return argv;
}

// The first case shows the defaults: 60 fps, 1024 x 768 and a durationLimit of -1 when --duration
// is absent. The third case shows that options may follow the output.
TEST(RecordOptions, AcceptedForms)
{
    using Mode = RecordOptions::Mode;
    const struct {
        std::vector<const char*> argv;
        Mode mode;
        const char* output;
        int fps, width, height;
        double duration, still;
    } cases[] = {
        {argvOf({"out.mp4"}), Mode::video, "out.mp4", 60, 1024, 768, -1.0, 0.0},
        {argvOf({"--fps", "30", "--size", "640x480", "--duration", "2.5", "a/b.mp4"}), Mode::video, "a/b.mp4", 30, 640, 480, 2.5, 0.0},
        {argvOf({"x.mp4", "--fps", "24"}), Mode::video, "x.mp4", 24, 1024, 768, -1.0, 0.0},
        {argvOf({"--frame", "10", "page.png"}), Mode::still, "page.png", 60, 1024, 768, -1.0, 10.0},
        // A still may have odd sides; only H.264's 4:2:0 needs even ones.
        {argvOf({"--size", "333x201", "--frame", "0.25", "s.png"}), Mode::still, "s.png", 60, 333, 201, -1.0, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        RecordOptions options;
        std::string error;
        ASSERT_TRUE(parseRecordOptions(static_cast<int>(c.argv.size()), c.argv.data(), options, error)) << error;
        EXPECT_EQ(options.mode, c.mode);
        EXPECT_EQ(options.output, c.output);
        EXPECT_EQ(options.fps, c.fps);
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.durationLimit, c.duration);
        EXPECT_EQ(options.stillSeconds, c.still);
    }
}

TEST(RecordOptions, RejectedFormsLeaveTheOptionsAlone)
{
    // Zero, negative, trailing characters and overflowing fps values are refused, as are sizes too
    // large or odd for a video, and nan, inf or non-positive times.
    const struct {
        std::vector<const char*> argv;
        const char* reasonPart;
    } cases[] = {
        {argvOf({}), "no output"},
        {argvOf({"--fps"}), "--fps needs a value"},
        {argvOf({"--fps", "0", "o.mp4"}), "--fps"},
        {argvOf({"--fps", "-30", "o.mp4"}), "--fps"},
        {argvOf({"--fps", "30x", "o.mp4"}), "--fps"},
        {argvOf({"--fps", "99999999999999999999", "o.mp4"}), "--fps"},
        {argvOf({"--size", "640", "o.mp4"}), "--size"},
        {argvOf({"--size", "0x480", "o.mp4"}), "--size"},
        {argvOf({"--size", "640x480x2", "o.mp4"}), "--size"},
        {argvOf({"--size", "8192x480", "o.mp4"}), "--size"},
        {argvOf({"--size", "641x480", "o.mp4"}), "even"},
        {argvOf({"--duration", "nan", "o.mp4"}), "--duration"},
        {argvOf({"--duration", "-1", "o.mp4"}), "--duration"},
        {argvOf({"--duration", "0", "o.mp4"}), "--duration"},
        {argvOf({"--frame", "inf", "o.png"}), "--frame"},
        {argvOf({"--frame", "1", "--duration", "2", "o.png"}), "do not go together"},
        {argvOf({"--loud", "o.mp4"}), "unknown option"},
        {argvOf({"a.mp4", "b.mp4"}), "more than one output"},
        {argvOf({""}), "empty output"},
    };
    // Before each parse the options are preset to "kept" and 7 fps, so the checks below show that
    // a refused command line writes nothing into them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reasonPart);
        RecordOptions options;
        options.output = "kept";
        options.fps = 7;
        std::string error;
        EXPECT_FALSE(parseRecordOptions(static_cast<int>(c.argv.size()), c.argv.data(), options, error));
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
        EXPECT_EQ(options.output, "kept");
        EXPECT_EQ(options.fps, 7);
    }
}

// Frame 0 runs the preparation, which starts both clocks; every frame then reads
// showSeconds and frameSeconds in the order the shell's frame does.
TEST(SimulatedClock, FrameNIsAtNOverFWithAStepOfOneFrame)
{
    // Runs ten minutes of frames at each rate and compares exactly with n/fps computed in double,
    // so any drift from summing per-frame steps would fail; the loop stops at the first wrong
    // frame to keep the output short.
    for (int fps : {1, 24, 25, 30, 60, 144, 240}) {
        SCOPED_TRACE(fps);
        useSimulatedClock(fps);
        const uint64_t frames = static_cast<uint64_t>(fps) * 600;  // ten minutes
        for (uint64_t n = 0; n < frames; ++n) {
            // The simulated frame is set before the clocks start, so that frame 0 starts them at
            // time 0.
            setSimulatedFrame(n);
            if (n == 0)
                startShowClocks();
            updateShowClocks();
            const float expectedTime = static_cast<float>(static_cast<double>(n) / fps);
            const float expectedStep = n == 0 ? 0.0f : static_cast<float>(1.0 / fps);
            if (showSeconds != expectedTime || frameSeconds != expectedStep) {
                ADD_FAILURE() << "frame " << n << ": " << showSeconds << " s, step " << frameSeconds;
                break;
            }
        }
    }
}

// Frames round up to cover every sample: 44101 samples at 60 fps is 60.0014 frames, hence 61, and
// 44100 * 300 + 17 samples at 30 fps is 9000 frames plus 17 samples, hence 9001.
TEST(SimulatedClock, FrameArithmetic)
{
    const struct {
        uint64_t samples;
        int fps;
        uint64_t frames;
    } lengths[] = {
        {44100, 60, 60},      // exactly one second
        {44101, 60, 61},      // one sample more needs one frame more
        {735, 60, 1},         // one frame's worth
        {736, 60, 2},
        {1, 30, 1},
        {44100 * 300 + 17, 30, 9001},
    };
    for (const auto& c : lengths)
        EXPECT_EQ(framesForSamples(c.samples, 44100, c.fps), c.frames) << c.samples << " at " << c.fps;

    const struct {
        double seconds;
        int fps;
        uint64_t frame;
    } moments[] = {
        {0.0, 60, 0},
        {10.0, 60, 600},
        {0.7, 30, 21},        // 0.7 * 30 is 20.999999999999996 in binary
        {0.1, 30, 3},
        {1.0 / 60 - 1e-4, 60, 0},
        {25.5, 24, 612},
    };
    // Neither plain truncation nor rounding up passes: 0.7 * 30 must give 21 although it computes
    // to 20.999..., while 1/60 - 1e-4 s at 60 fps (0.994 frames) must give 0.
    for (const auto& c : moments)
        EXPECT_EQ(frameAtSeconds(c.seconds, c.fps), c.frame) << c.seconds << " at " << c.fps;
}

// Speed is done / fps / spent, so 50 frames at 60 fps in 0.5 s is 1.67x. Time left is the
// remaining frames at the observed rate: 90 frames at 15 per second is 0:06, and 216000 s is
// 60:00:00. A done count past the total is shown as the total.
TEST(ProgressBar, Lines)
{
    const struct {
        uint64_t done, total;
        double spent;
        int fps;
        const char* line;
    } cases[] = {
        {0, 100, 0.0, 60, "[----------] 0/100 frames  starting"},
        {50, 100, 0.5, 60, "[#####-----] 50/100 frames  1.67x real time  0:01 left"},
        {30, 120, 2.0, 30, "[##--------] 30/120 frames  0.50x real time  0:06 left"},
        {100, 100, 4.0, 25, "[##########] 100/100 frames  1.00x real time  0:00 left"},
        {1, 216001, 1.0, 60, "[----------] 1/216001 frames  0.02x real time  60:00:00 left"},
        {150, 100, 1.0, 60, "[##########] 100/100 frames  1.67x real time  0:00 left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(progressLine(c.done, c.total, c.spent, c.fps, 10), c.line);
}

// mkdtemp fills in the X's in place; on failure this returns an empty string, which callers assert
// against.
std::string scratchDir()
{
    char name[] = "/tmp/record-units-XXXXXX";
    return ::mkdtemp(name) ? name : "";
}

// Returns an empty list if the directory cannot be opened, as well as when it holds nothing but
// "." and "..".
std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

TEST(PendingFile, AppearsOnlyOnCommit)
{
    const std::string dir = scratchDir();
    ASSERT_FALSE(dir.empty());
    const std::string target = dir + "/out.mp4";
    std::string error;
    {
        PendingFile file;
        ASSERT_TRUE(file.create(target, error)) << error;
        // While pending, the file is hidden beside its target under a ".out.mp4.part-" prefix;
        // leaving the scope without commit removes it.
        EXPECT_EQ(file.path().rfind(dir + "/.out.mp4.part-", 0), 0u) << file.path();
        EXPECT_EQ(entries(dir).size(), 1u);
    }
    EXPECT_TRUE(entries(dir).empty()) << "an uncommitted file is removed";
    {
        PendingFile file;
        ASSERT_TRUE(file.create(target, error)) << error;
        FILE* out = std::fopen(file.path().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("done", out);
        std::fclose(out);
        ASSERT_TRUE(file.commit(error)) << error;
    }
    EXPECT_EQ(entries(dir), std::vector<std::string>{"out.mp4"});
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 4);
    // Requires group read permission on the committed file.
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "the finished file is not private to its maker";

    // A directory that does not exist, a path beneath a regular file, and a path ending in a
    // slash.
    const struct {
        std::string path;
        const char* reasonPart;
    } refused[] = {
        {dir + "/no/such/dir/out.mp4", "cannot write there"},
        {target + "/inside-a-file.mp4", "cannot write there"},
        {dir + "/", "names a directory"},
    };
    for (const auto& c : refused) {
        PendingFile file;
        EXPECT_FALSE(file.create(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
    // Refused creates leave nothing behind; only the committed file remains.
    EXPECT_EQ(entries(dir), std::vector<std::string>{"out.mp4"});
    ::unlink(target.c_str());
    ::rmdir(dir.c_str());
}

// Bytes follow i * 37 + i / 7 truncated to eight bits, so neighbouring bytes differ and a shifted
// or swapped byte shows up in the comparison.
Picture patterned(int width, int height)
{
    Picture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height * 3; ++i)
        p.rgb.push_back(static_cast<uint8_t>(i * 37 + i / 7));
    return p;
}

TEST(PngWriter, ImageMagickReadsBackTheSamePixels)
{
    // Skips rather than fails when ImageMagick's convert is not on the PATH.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no ImageMagick";
    const std::string dir = scratchDir();
    ASSERT_FALSE(dir.empty());
    // Odd widths make rows that are not a multiple of four bytes.
    for (auto size : {std::pair{1, 1}, std::pair{3, 2}, std::pair{64, 17}, std::pair{257, 3}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        const Picture picture = patterned(size.first, size.second);
        const std::string path = dir + "/p.png";
        std::string error;
        ASSERT_TRUE(writePng(path, picture, error)) << error;
        // -regard-warnings: ImageMagick then fails on a chunk whose CRC is wrong.
        const std::string command = "convert -regard-warnings '" + path + "' -depth 8 rgb:- 2>/dev/null";
        FILE* in = ::popen(command.c_str(), "r");
        ASSERT_NE(in, nullptr);
        std::vector<uint8_t> decoded;
        int c;
        while ((c = std::fgetc(in)) != EOF)
            decoded.push_back(static_cast<uint8_t>(c));
        EXPECT_EQ(::pclose(in), 0);
        // convert writes raw 8-bit RGB, top row first, so it must equal the input byte for byte.
        EXPECT_EQ(decoded, picture.rgb);
        // Encoding the same picture twice must give identical bytes.
        EXPECT_EQ(encodePng(picture), encodePng(picture));
        ::unlink(path.c_str());
    }
    std::string error;
    // A missing parent directory makes writePng fail, and nothing is left in the scratch
    // directory.
    EXPECT_FALSE(writePng(dir + "/missing/p.png", patterned(2, 2), error));
    EXPECT_TRUE(entries(dir).empty());
    ::rmdir(dir.c_str());
}

}  // namespace
