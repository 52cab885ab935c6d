#include "show/show_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ShowRandom, FreshGeneratorGivesTheKnownSequence)
{
    ShowRandom r{31337303};
    const struct {
        float value;
        uint32_t state;
    } expected[] = {{0.50970072f, 16656}, {0.20028765f, 6545}, {0.90170759f, 29466}};
    for (const auto& e : expected) {
        EXPECT_EQ(r.next(), e.value);
        EXPECT_EQ(r.state, e.state);
    }
}

TEST(ShowRandom, BothStreamsStartFromTheSeed)
{
    EXPECT_EQ(swarmRandom.state, 31337303u);
    // cardRandom has been consumed by no one in this binary.
    EXPECT_EQ(cardRandom.state, 31337303u);
}

// The state that the step maps to 32767 or 0: found by search so the test does not
// rely on knowing the inverse.
uint32_t predecessorOf(uint32_t target)
{
    for (uint32_t s = 0; s < 32768; ++s) {
        ShowRandom r{s};
        r.next();
        if (r.state == target)
            return s;
    }
    ADD_FAILURE() << "no predecessor of " << target;
    return 0;
}

TEST(ShowRandom, ExtremeStatesGiveTheExtremeValues)
{
    ShowRandom top{predecessorOf(32767)};
    EXPECT_EQ(top.next(), 1.0027236f);  // 32767 / 32678, above 1
    ShowRandom zero{predecessorOf(0)};
    EXPECT_EQ(zero.next(), 0.0f);
}

TEST(ShowRandom, VisitsEveryStateOnceInItsPeriod)
{
    ShowRandom r{31337303};
    r.next();
    const uint32_t first = r.state;
    std::vector<bool> seen(32768, false);
    int steps = 0;
    do {
        ASSERT_LT(r.state, 32768u);
        ASSERT_FALSE(seen[r.state]) << "state " << r.state << " repeats after " << steps << " steps";
        seen[r.state] = true;
        r.next();
        ++steps;
    } while (r.state != first);
    EXPECT_EQ(steps, 32768);
}

}  // namespace
