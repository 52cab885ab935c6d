/*
 * Checks the card and page timelines. openCardWindows maps a show time to the card windows open
 * then: window k covers 3k < t < 3k + 6, both ends exclusive, so at most two overlap; it must also
 * agree exactly with openCardWindowsByFullLoop. windowStarts turns a result back into window
 * numbers so the tables read as indices. The probes cover non-finite and negative times, exact
 * multiples of 3 and their float neighbours, and the close of the last window at 162003 s.
 */
#include "show/card_timeline.h"
#include "show/greeting_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Divides each start by 3 to get k, which is exact for the whole-number starts 3k, and reads at
// most the first two entries.
std::vector<int32_t> windowStarts(const OpenCardWindows& open)
{
    std::vector<int32_t> starts;
    for (int32_t i = 0; i < open.count && i < 2; ++i)
        starts.push_back(static_cast<int32_t>(open.windows[i].start) / 3);
    return starts;
}

TEST(CardTimeline, OpenWindowsByTime)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float t;
        std::vector<int32_t> windows;  // window numbers k, in draw order
    } cases[] = {
        {0.0f, {}},
        {-1.0f, {}},
        {-inf, {}},
        {inf, {}},
        {std::numeric_limits<float>::quiet_NaN(), {}},
        {1e-6f, {0}},
        {2.999f, {0}},
        {3.0f, {0}},
        {3.5f, {0, 1}},
        {6.0f, {1}},
        {30.0f, {9}},
        {28.5f, {8, 9}},
        {161997.0f, {53998}},          // the last window opens here, exclusive
        {161998.0f, {53998, 53999}},
        {162000.0f, {53999}},          // window 54000 would open here, but there is none
        {162001.0f, {53999}},
        {std::nextafter(162003.0f, 0.0f), {53999}},
        {162003.0f, {}},                // the last window's end, exclusive
        {162006.0f, {}},
        {200000.0f, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowStarts(openCardWindows(c.t)), c.windows) << "t = " << c.t;
        // The count is checked on its own because windowStarts reads no more than two entries.
        EXPECT_EQ(openCardWindows(c.t).count, static_cast<int32_t>(c.windows.size())) << "t = " << c.t;
    }
    // At 30.5 windows 9 (27, 33) and 10 (30, 36) are open; cards cycle as k % 9, giving cards 0
    // and 1, and window 9 ends at 27 + 6 = 33.
    const OpenCardWindows open = openCardWindows(30.5f);
    ASSERT_EQ(open.count, 2);
    EXPECT_EQ(open.windows[0].card, 0);  // window 9 shows card 0 again
    EXPECT_EQ(open.windows[1].card, 1);
    EXPECT_EQ(open.windows[0].end, 33.0f);
}

// Floats are compared with EXPECT_EQ, so start and end must match bit for bit, not just
// approximately.
void expectSameAsFullLoop(float t)
{
    const OpenCardWindows fast = openCardWindows(t);
    const OpenCardWindows full = openCardWindowsByFullLoop(t);
    ASSERT_EQ(fast.count, full.count) << "t = " << t;
    for (int32_t i = 0; i < full.count && i < 2; ++i) {
        EXPECT_EQ(fast.windows[i].card, full.windows[i].card) << "t = " << t;
        EXPECT_EQ(fast.windows[i].start, full.windows[i].start) << "t = " << t;
        EXPECT_EQ(fast.windows[i].end, full.windows[i].end) << "t = " << t;
    }
}

TEST(CardTimeline, ConstantTimeLookupMatchesTheFullLoop)
{
    std::vector<float> times = {0.0f, -0.0f, -3.0f, -1e30f, 1e-30f, 162003.0f, 162006.0f, 162009.0f, 1e30f};
    // Exact multiples of 3 and their float neighbours, early and near the last window.
    std::vector<int32_t> ms;
    // m from 0 to 39 covers the early windows; 53960 to 54003 spans the last window (53999) and
    // the three positions past it.
    for (int32_t m = 0; m < 40; ++m)
        ms.push_back(m);
    for (int32_t m = 53960; m <= 54003; ++m)
        ms.push_back(m);
    // The fixed seed gives the same random probes on every run; rng() % 54002 keeps m within 0 to
    // 54001.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i)
        ms.push_back(static_cast<int32_t>(rng() % 54002));
    for (int32_t m : ms) {
        // 3 * m stays below 2^24 here, so it is exact in float, and its nextafter neighbours land
        // one step either side of a window edge.
        const float at = static_cast<float>(3 * m);
        for (float t : {at, std::nextafter(at, 0.0f), std::nextafter(at, 1e9f), at + 1.5f, at + 0.25f})
            times.push_back(t);
    }
    for (float t : times)
        expectSameAsFullLoop(t);
}

TEST(PageTimeline, WindowsAreExclusive)
{
    const struct {
        float t;
        int32_t page;  // -1: none
    } cases[] = {
        {0.0f, -1}, {0.001f, 0}, {10.0f, 0}, {24.99f, 0}, {25.0f, -1}, {25.2f, -1}, {25.5f, -1},
        {25.51f, 1}, {50.0f, -1}, {50.25f, -1}, {60.0f, 2}, {75.0f, -1}, {75.4f, -1}, {80.0f, 3},
        {100.0f, -1}, {100.01f, 4}, {119.99f, 4}, {120.0f, -1}, {500.0f, -1}, {-1.0f, -1},
    };
    for (const auto& c : cases) {
        int32_t shown = -1, open = 0;
        // All five windows are tested, rather than stopping at the first open one, so an overlap
        // would show up as open > 1.
        for (int32_t i = 0; i < 5; ++i)
            if (pageWindowOpen(pageWindows[i].start, pageWindows[i].end, c.t)) {
                shown = i;
                ++open;
            }
        EXPECT_LE(open, 1) << "t = " << c.t;
        EXPECT_EQ(shown, c.page) << "t = " << c.t;
    }
}

}  // namespace
