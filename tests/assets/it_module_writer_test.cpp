// The module writer against libopenmpt's own reading of the bytes.
#include "tools/make_assets/it_module_writer.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// 64 frames, half at +8000 and half at -8000, looped over the whole sample, give one period per
// loop. At C-5 the rate is 64 × 262 = 16768 frames per second, which is 262 periods per second.
ItSample squareWave() {
    ItSample s;
    s.name = "square";
    for (int i = 0; i < 64; ++i) s.data.push_back(i < 32 ? 8000 : -8000);
    s.c5Speed = 64 * 262;
    s.loop = true;
    s.loopBegin = 0;
    s.loopEnd = 64;
    return s;
}

// Two channels panned 16 and 48, and patterns of 32 and 40 rows, each played once in order.
ItModule twoChannelModule() {
    ItModule m;
    m.name = "writer test";
    m.channelPan = {16, 48};
    m.samples = {squareWave(), squareWave()};
    m.patterns.emplace_back(32, 2);
    m.patterns.emplace_back(40, 2);
    m.orders = {0, 1};
    return m;
}

// libopenmpt parses the bytes here and throws if it cannot read them as a module.
openmpt::module load(const std::vector<uint8_t>& bytes) {
    return openmpt::module(bytes);
}

TEST(ItModuleWriter, CellsReadBackAsWritten) {
    // As libopenmpt shows a cell; it writes the volume column in hex (v40 = 64).
    struct Case { int pattern, row, channel; ItCell cell; const char* shown; };
    // Cell fields are note, sample, volume, effect and parameter. Note 60 is C-5 and 72 is C-6.
    // Volume 64 shows as v40 and 20 as v14, since the column is hex, and -1 shows as "..". Effects
    // 1, 19 and 20 show as A, S and T.
    const Case cases[] = {
        {0, 0, 0, {60, 1, 64, 0, 0}, "C-5 01v40 ..."},
        {0, 1, 1, {72, 2, -1, 20, 0x90}, "C-6 02 .. T90"},
        {0, 4, 0, {ItCell::kNoteCut, 0, -1, 0, 0}, "^^^ .. .. ..."},
        {0, 8, 1, {ItCell::kNoNote, 0, 20, 0, 0}, "... ..v14 ..."},
        {0, 31, 0, {ItCell::kNoNote, 0, -1, 19, 0xC3}, "... .. .. SC3"},
        {1, 39, 1, {0, 2, 0, 1, 3}, "C-0 02v00 A03"},
    };
    ItModule m = twoChannelModule();
    // Each case writes a different cell, so no case overwrites another.
    for (const Case& c : cases) m.patterns[c.pattern].at(c.row, c.channel) = c.cell;
    openmpt::module mod = load(writeItModule(m));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(mod.format_pattern_row_channel(c.pattern, c.row, c.channel, 0, true), c.shown);
    }
    // A cell never written must read back as entirely empty.
    EXPECT_EQ(mod.format_pattern_row_channel(0, 2, 0, 0, true), "... .. .. ...");
    // Row counts prove each pattern's length survives, including the 40-row one that is not the
    // default.
    EXPECT_EQ(mod.get_pattern_num_rows(0), 32);
    EXPECT_EQ(mod.get_pattern_num_rows(1), 40);
}

TEST(ItModuleWriter, HeaderIsReadAsImpulseTrackerInSampleMode) {
    ItModule m = twoChannelModule();
    m.patterns[0].at(0, 0) = {60, 1, 64, 0, 0};
    const std::vector<uint8_t> bytes = writeItModule(m);
    openmpt::module mod = load(bytes);
    EXPECT_EQ(mod.get_metadata("type"), "it");
    EXPECT_EQ(mod.get_metadata("tracker"), "Impulse Tracker 2.14");
    EXPECT_EQ(mod.get_metadata("title"), "writer test");
    EXPECT_EQ(mod.get_num_instruments(), 0);
    EXPECT_EQ(mod.get_num_samples(), 2);
    EXPECT_EQ(mod.get_num_orders(), 2);
    EXPECT_EQ(mod.get_order_pattern(1), 1);
    // The fields the file must carry for libopenmpt to play it as Impulse Tracker would.
    ASSERT_GE(bytes.size(), 192u);
    // Little-endian 0x0214 in both the created-with and compatible-with version fields, which
    // libopenmpt reports as Impulse Tracker 2.14.
    EXPECT_EQ(bytes[0x28] | bytes[0x29] << 8, 0x0214);
    EXPECT_EQ(bytes[0x2A] | bytes[0x2B] << 8, 0x0214);
    // The two row-highlight bytes must not be zero. A zero rowsPerBeat is refused further down.
    EXPECT_NE(bytes[0x1E], 0);
    EXPECT_NE(bytes[0x1F], 0);
    // The order list starts right after the 192-byte header. With two orders, byte 194 must be the
    // terminator.
    EXPECT_EQ(bytes[192 + 2], 255) << "order list ends with 255";
    // Newer libopenmpt skips sample data whose header lacks the "data present" flag;
    // this one plays it regardless, so the flags are checked in the bytes.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("sample " + std::to_string(i + 1));
        // With no instruments, the 32-bit sample pointers follow the three order bytes directly.
        // Sample 1's pointer sits at 195 and sample 2's at 199, both read little-endian.
        const size_t pointer = 192 + 3 + 4 * i;
        const size_t at = bytes[pointer] | bytes[pointer + 1] << 8 | bytes[pointer + 2] << 16 | bytes[pointer + 3] << 24;
        ASSERT_LE(at + 80, bytes.size());
        EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 4), "IMPS");
        // Bit 0 of the flags byte at 0x12 in the sample header.
        EXPECT_EQ(bytes[at + 0x12] & 0x01, 0x01) << "sample data present";
        // Bit 0 of the convert byte at 0x2E: the data is stored as signed values.
        EXPECT_EQ(bytes[at + 0x2E] & 0x01, 0x01) << "signed samples";
    }
}

TEST(ItModuleWriter, SampleDataPlays) {
    ItModule m = twoChannelModule();
    m.patterns[0].at(0, 0) = {60, 1, 64, 0, 0};
    openmpt::module mod = load(writeItModule(m));
    // 4410 frames at 44100 Hz is 0.1 s of stereo output. The full count must come back.
    std::vector<float> left(4410), right(4410);
    ASSERT_EQ(mod.read(44100, left.size(), left.data(), right.data()), left.size());
    float peak = 0.0f;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    // The sample's amplitude of 8000 out of 32768 is about 0.24 before mixing and panning. A peak
    // above 0.05 shows that real data played, not silence.
    EXPECT_GT(peak, 0.05f) << "the sample's data was not loaded";
}

TEST(ItModuleWriter, RefusesWhatTheFormatCannotHold) {
    // Each case breaks one rule of a module that is otherwise valid: a note past 119, sample 3 of
    // two, volume 65, a third order for a pattern that does not exist, no orders, a 31-row
    // pattern, a third channel with no pan, a loop end past the 64 frames, a zero highlight, or 65
    // channels.
    const std::pair<const char*, std::function<void(ItModule&)>> cases[] = {
        {"note above B-9", [](ItModule& m) { m.patterns[0].at(0, 0).note = 120; }},
        {"missing sample", [](ItModule& m) { m.patterns[0].at(0, 0).sample = 3; }},
        {"volume above 64", [](ItModule& m) { m.patterns[0].at(0, 0).volume = 65; }},
        {"order of a missing pattern", [](ItModule& m) { m.orders.push_back(2); }},
        {"no orders", [](ItModule& m) { m.orders.clear(); }},
        {"pattern too short", [](ItModule& m) { m.patterns[0] = ItPattern(31, 2); }},
        {"channel without pan", [](ItModule& m) { m.patterns[0] = ItPattern(32, 3); }},
        {"loop past the end", [](ItModule& m) { m.samples[0].loopEnd = 65; }},
        {"zero highlight", [](ItModule& m) { m.rowsPerBeat = 0; }},
        {"65 channels", [](ItModule& m) { m.channelPan.assign(65, 32); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Built fresh for every case, so each mutation is tested alone.
        ItModule m = twoChannelModule();
        c.second(m);
        // The writer must refuse with invalid_argument rather than write bytes that libopenmpt
        // would misread.
        EXPECT_THROW(writeItModule(m), std::invalid_argument);
    }
}

}  // namespace
