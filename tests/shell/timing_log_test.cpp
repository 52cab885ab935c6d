#include "shell/show_clock.h"
#include "shell/timing_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string readFile(const std::string& path)
{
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
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("timing-log-" + std::to_string(std::random_device{}()));
        ASSERT_TRUE(fs::create_directory(dir));
        previous = fs::current_path();
        fs::current_path(dir);
        timingLog.close();
        markCounter = 0;
    }
    void TearDown() override
    {
        timingLog.close();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::filesystem::path previous;
};

TEST(MarkTime, FormatsLikePercentGWithAThreeDigitExponent)
{
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {0.0000123f, "1.23e-005"},
        {0.0001f, "0.0001"},
        {123456.7f, "123457"},
        {999999.5f, "1e+006"},  // %g picks its style after rounding to six digits
        {1234567.0f, "1.23457e+006"},
        {0.0f, "0"},
        {0.000015f, "1.5e-005"},
        {3.0f, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMarkTime(c.seconds), c.text) << c.seconds;
}

TEST_F(InTempDir, MarksAreNumberedLinesWithCrLf)
{
    openTimingLog();
    showSeconds = 12.5f;
    writeTimeMark();
    writeTimeMark();  // two presses between two frames: same time, rising numbers
    showSeconds = 0.0000123f;
    writeTimeMark();
    // Flushed as written: the file holds every line while the program still runs.
    EXPECT_EQ(readFile("log.txt"), "0 : 12.5\r\n1 : 12.5\r\n2 : 1.23e-005\r\n");
}

TEST_F(InTempDir, AMarkBeforeTheLogIsOpenIsCountedAndDropped)
{
    showSeconds = 0.0f;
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
    openTimingLog();
    EXPECT_EQ(readFile("log.txt"), "");
}

TEST_F(InTempDir, AnUnwritableDirectoryDropsMarksQuietly)
{
    // A directory in the way cannot be opened, whoever runs the test.
    ASSERT_TRUE(std::filesystem::create_directory("log.txt"));
    openTimingLog();
    EXPECT_FALSE(timingLog.isOpen());
    showSeconds = 1.0f;
    writeTimeMark();
    writeTimeMark();
    EXPECT_EQ(markCounter, 2);
}

}  // namespace
