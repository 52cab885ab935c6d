/*
 * Tests the timing log against real files, each test in a fresh temporary directory made the
 * working directory, since the log is opened as the relative path log.txt. SetUp closes the global
 * log and zeroes markCounter so numbering starts at 0; TearDown closes it again, returns to the
 * previous directory and removes what was made.
 */
#include "shell/show_clock.h"
#include "shell/timing_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readFile(const std::string& path)
{
    // Binary mode keeps the \r\n line ends intact for exact comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test runs in a directory of its own, as the program runs in its working directory.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/timing-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        timingLog.close();
        markCounter = 0;
    }
    void TearDown() override
    {
        timingLog.close();
        ASSERT_EQ(chdir(previous), 0);
        unlink((dir + "/log.txt").c_str());
        // Restores permissions the read-only case may have taken away, before the directory is
        // removed.
        chmod(dir.c_str(), 0700);
        rmdir(dir.c_str());
    }
    std::string dir;
    char previous[4096];
};

TEST_F(InTempDir, MarksAreNumberedLinesWithCrLf)
{
    openTimingLog();
    showSeconds = 12.5f;
    writeTimeMark();
    // Two marks at one show time get rising numbers, 0 and 1, with the same text.
    writeTimeMark();  // two presses between two frames: same time, rising numbers
    showSeconds = 0.0000123f;
    writeTimeMark();
    // Flushed as written: the file holds every line while the program still runs.
    EXPECT_EQ(readFile("log.txt"), "0 : 12.5\r\n1 : 12.5\r\n2 : 1.23e-005\r\n");
}

TEST_F(InTempDir, AMarkBeforeTheLogIsOpenIsCountedAndDropped)
{
    showSeconds = 0.0f;
    // This mark still advances markCounter, so the first mark actually written after the open is
    // numbered 1.
    writeTimeMark();
    openTimingLog();
    EXPECT_EQ(readFile("log.txt"), "");
    showSeconds = 2.0f;
    writeTimeMark();
    EXPECT_EQ(readFile("log.txt"), "1 : 2\r\n");
}

TEST_F(InTempDir, OpeningTruncates)
{
    {
        std::ofstream old("log.txt");
        old << "old run\n";
    }
    // Opening empties the earlier run's text rather than appending to it.
    openTimingLog();
    EXPECT_EQ(readFile("log.txt"), "");
}

TEST_F(InTempDir, AMarkThatCannotBeWrittenIsReportedOnceAndTheShowGoesOn)
{
    const std::string message = "intro: log.txt: cannot write the time mark: ";
    const struct {
        const char* name;
        // A case whose setup cannot be made returns false; only root is expected to hit that.
        bool (*makeUnwritable)(const std::string& dir);  // false: cannot be made here
        std::string line;
    } cases[] = {
        {"log.txt is a directory", [](const std::string&) { return mkdir("log.txt", 0700) == 0; },
         message + std::strerror(EISDIR) + "\n"},
        {"a full disk", [](const std::string&) { return symlink("/dev/full", "log.txt") == 0; },
         message + std::strerror(ENOSPC) + "\n"},
        // Root writes anywhere, so this case runs only for other users.
        {"a read-only directory",
         [](const std::string& dir) { return geteuid() != 0 && chmod(dir.c_str(), 0500) == 0; },
         message + std::strerror(EACCES) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimingLog log;
        // A skipped case is accepted only for root; for anyone else it fails with a note.
        if (!c.makeUnwritable(dir)) {
            EXPECT_EQ(geteuid(), 0u) << "could not set the case up";
            continue;
        }
        ::testing::internal::CaptureStderr();
        log.open("log.txt");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the open itself says nothing";
        ::testing::internal::CaptureStderr();
        // Three failing writes must produce exactly one report line, holding the errno text of the
        // first failure.
        log.writeMark(0, 1.0f);
        log.writeMark(1, 2.0f);
        log.writeMark(2, 3.0f);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        log.close();
        chmod(dir.c_str(), 0700);
        // log.txt may be a directory or a symlink here, so rmdir is tried first and unlink
        // otherwise.
        if (rmdir("log.txt") != 0)
            unlink("log.txt");
    }
}

TEST_F(InTempDir, MarksBeforeTheOpenOrWithoutAWantedLogSayNothing)
{
    // A log that was never opened stays silent on writes.
    TimingLog log;
    ::testing::internal::CaptureStderr();
    log.writeMark(0, 1.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // The recorder's case: log.txt (here a symlink to the owner's file) is left alone.
    {
        std::ofstream owner("owner.txt");
        owner << "0 : 12.5\r\n";
    }
    ASSERT_EQ(symlink("owner.txt", "log.txt"), 0);
    // With the log not wanted, openTimingLog opens nothing, so the mark is dropped and owner.txt
    // behind the symlink keeps its text.
    timingLogWanted = false;
    ::testing::internal::CaptureStderr();
    openTimingLog();
    writeTimeMark();
    // Set back to true before the checks so later tests open the log as usual.
    timingLogWanted = true;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(timingLog.isOpen());
    EXPECT_EQ(readFile("owner.txt"), "0 : 12.5\r\n");
    unlink("owner.txt");
}

}  // namespace
