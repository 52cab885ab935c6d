// The generated module: how libopenmpt loads it, how long it plays, how loud, which tune.
#include "tests/assets/generated_assets.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRate = 44100;  // the rate the show plays at
constexpr double kShortest = 130.0;  // seconds: all five greeting pages (to 120 s) show
constexpr double kLongest = 180.0;

openmpt::module loadGenerated() {
    return openmpt::module(readFile(generatedAssets() / "velorine.it"));
}

double decibels(double meanSquare) { return 10.0 * std::log10(meanSquare + 1e-20); }

TEST(Music, LoadsAsImpulseTrackerSampleModule) {
    openmpt::module mod = loadGenerated();
    EXPECT_EQ(mod.get_metadata("type"), "it");
    EXPECT_EQ(mod.get_metadata("tracker"), "Impulse Tracker 2.14");
    EXPECT_EQ(mod.get_num_instruments(), 0);
    EXPECT_GE(mod.get_num_channels(), 4);
    EXPECT_GE(mod.get_num_samples(), 4);
    EXPECT_GE(mod.get_duration_seconds(), kShortest);
    EXPECT_LE(mod.get_duration_seconds(), kLongest);
}

// One full render at the show's rate: it must end by itself within the length limits,
// never reach full scale, keep every stretch audible, and fade to silence at the end.
TEST(Music, FullRenderEndsOnTimeWithHeadroom) {
    openmpt::module mod = loadGenerated();
    const double duration = mod.get_duration_seconds();
    constexpr size_t kWindow = 10 * kRate;  // 10 s
    std::vector<float> block(2 * 4096);
    std::vector<double> windows;
    double sum = 0.0, peak = 0.0, lastSquares = 0.0;
    size_t frames = 0, inWindow = 0, lastFrames = 0;
    const size_t limit = static_cast<size_t>((kLongest + 1.0) * kRate);
    for (;;) {
        const size_t got = mod.read_interleaved_stereo(kRate, block.size() / 2, block.data());
        if (got == 0) break;
        for (size_t i = 0; i < 2 * got; ++i) {
            peak = std::max(peak, static_cast<double>(std::fabs(block[i])));
            sum += static_cast<double>(block[i]) * block[i];
        }
        frames += got;
        inWindow += got;
        if (inWindow >= kWindow) {
            windows.push_back(decibels(sum / (2.0 * inWindow)));
            sum = 0.0;
            inWindow = 0;
        }
        if (frames + kRate / 2 > static_cast<size_t>(duration * kRate)) {
            for (size_t i = 0; i < 2 * got; ++i) lastSquares += static_cast<double>(block[i]) * block[i];
            lastFrames += got;
        }
        ASSERT_LT(frames, limit) << "the module does not end by itself";
    }
    const double seconds = static_cast<double>(frames) / kRate;
    EXPECT_GE(seconds, kShortest);
    EXPECT_LE(seconds, kLongest);
    EXPECT_NEAR(seconds, duration, 1.0);
    // Measured: the loudest moment peaks near 0.71 (-3 dBFS).
    EXPECT_LT(peak, 0.9) << "too close to full scale";
    EXPECT_GT(peak, 0.25) << "far too quiet";
    for (size_t w = 0; w < windows.size(); ++w)
        EXPECT_GT(windows[w], -30.0) << "seconds " << 10 * w << " to " << 10 * (w + 1) << " are nearly silent";
    ASSERT_GT(lastFrames, 0u);
    EXPECT_LT(decibels(lastSquares / (2.0 * lastFrames)), -60.0) << "the music is cut off instead of ending";
}

// The birthday tune, as steps in semitones between its 25 notes (pickup to last note),
// must be in the melody channel in every plain verse: at least five times, in any key.
TEST(Music, MelodyChannelCarriesTheBirthdayTune) {
    const int tune[] = {55, 55, 57, 55, 60, 59, 55, 55, 57, 55, 62, 60, 55, 55, 67, 64, 60, 59, 57, 65, 65, 64, 60, 62, 60};
    std::vector<int> steps;
    for (size_t i = 1; i < std::size(tune); ++i) steps.push_back(tune[i] - tune[i - 1]);

    openmpt::module mod = loadGenerated();
    std::vector<int> notes;
    for (int order = 0; order < mod.get_num_orders(); ++order) {
        const int pattern = mod.get_order_pattern(order);
        for (int row = 0; row < mod.get_pattern_num_rows(pattern); ++row) {
            const int note = mod.get_pattern_row_channel_command(pattern, row, 0, openmpt::module::command_note);
            if (note >= 1 && note <= 120) notes.push_back(note);
        }
    }
    int found = 0;
    for (size_t start = 0; start + steps.size() < notes.size(); ++start) {
        bool same = true;
        for (size_t i = 0; same && i < steps.size(); ++i) same = notes[start + i + 1] - notes[start + i] == steps[i];
        found += same;
    }
    EXPECT_GE(found, 5);
}

}  // namespace
