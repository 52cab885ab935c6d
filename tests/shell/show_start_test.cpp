// The live programs' command line: nothing, or --from SECONDS.
#include "shell/show_start.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The cases mark the bounds: 3600 passes and 3600.5 fails, so the range is inclusive; a repeated
// --from takes the last value (10 then 20 gives 20); trailing text, empty text and nan are refused
// with the same reason.
TEST(ShowStart, ReadsFromSecondsAndRefusesAnythingElseWithOneReason)
{
    const struct {
        std::vector<const char*> args;
        bool ok;
        double seconds;    // when ok
        const char* reason;  // when not
    } cases[] = {
        {{}, true, 0.0, ""},
        {{"--from", "80"}, true, 80.0, ""},
        {{"--from", "0.5"}, true, 0.5, ""},
        {{"--from", "3600"}, true, 3600.0, ""},
        {{"--from", "10", "--from", "20"}, true, 20.0, ""},
        {{"--from", "abc"}, false, 0, "--from: expected seconds from 0 to 3600, got \"abc\""},
        {{"--from", "-1"}, false, 0, "--from: expected seconds from 0 to 3600, got \"-1\""},
        {{"--from", "3600.5"}, false, 0, "--from: expected seconds from 0 to 3600, got \"3600.5\""},
        {{"--from", "nan"}, false, 0, "--from: expected seconds from 0 to 3600, got \"nan\""},
        {{"--from", "5s"}, false, 0, "--from: expected seconds from 0 to 3600, got \"5s\""},
        {{"--from", ""}, false, 0, "--from: expected seconds from 0 to 3600, got \"\""},
        {{"--from"}, false, 0, "--from: expected seconds after it"},
        {{"80"}, false, 0, "unknown argument \"80\" (usage: --from SECONDS)"},
        {{"--size", "800x600"}, false, 0, "unknown argument \"--size\" (usage: --from SECONDS)"},
    };
    for (const auto& c : cases) {
        // argv[0] carries the program name as main receives it; only later entries are parsed as
        // options.
        std::vector<const char*> argv{"intro-windowed"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const char* a : c.args)
            trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        // -7 is a sentinel that a refusal must leave untouched, checked in the else branch.
        double seconds = -7.0;
        std::string error;
        // argc comes from the vector's size, so the empty case passes just the program name.
        EXPECT_EQ(parseShowStart(static_cast<int>(argv.size()), argv.data(), seconds, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds);
        } else {
            EXPECT_EQ(error, c.reason);
            EXPECT_EQ(seconds, -7.0);
        }
    }
}

}  // namespace
