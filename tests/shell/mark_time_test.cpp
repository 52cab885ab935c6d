// The time mark's text, the same on every build (also run under Wine).
#include "shell/timing_log.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
