/*
 * Builds an Impulse Tracker module image in memory. checkModule first rejects any value that these
 * fields or the format cannot hold. writeItModule then appends the fixed 192-byte header, the
 * order list with its end marker and zeroed pointer tables, and later patches each pointer with
 * put32 once the thing it points to has been appended. Sample headers come first, then the packed
 * patterns, then the sample data, whose offsets are patched back into the headers last. Every
 * multi-byte value is little-endian through Bytes.
 */
#include "tools/make_assets/it_module_writer.h"

#include <stdexcept>

// Sizes in size_t so a large rows × channels product cannot overflow int; every cell starts with
// all fields absent.
ItPattern::ItPattern(int rowCount, int channelCount)
    : rows(rowCount), channels(channelCount),
      cells(static_cast<size_t>(rowCount) * static_cast<size_t>(channelCount)) {}

// Only the flattened index is checked by vector::at, so callers must keep channel below channels;
// a larger one reaches a cell of the next row without throwing.
ItCell& ItPattern::at(int row, int channel) {
    return cells.at(static_cast<size_t>(row) * channels + channel);
}

const ItCell& ItPattern::at(int row, int channel) const {
    return cells.at(static_cast<size_t>(row) * channels + channel);
}

namespace {

constexpr size_t kHeaderSize = 192;
constexpr size_t kSampleHeaderSize = 80;
// Order value that ends the song; writeItModule appends it after the caller's orders.
constexpr int kEndOfSong = 255;
// Created-with and compatible-with 2.14: with non-zero highlights libopenmpt then
// plays the file as Impulse Tracker itself would.
constexpr uint16_t kTrackerVersion = 0x0214;
constexpr uint16_t kFlagStereo = 0x01;
constexpr uint16_t kFlagLinearSlides = 0x08;
constexpr uint8_t kSampleHasData = 0x01;
constexpr uint8_t kSample16Bit = 0x02;
constexpr uint8_t kSampleLoop = 0x10;
constexpr uint8_t kConvertSigned = 0x01;
// Added to a pan value to switch a channel off.
constexpr int kChannelDisabled = 128;

// Used both for input limits and for the writer's own layout checks; either way the caller sees
// std::invalid_argument with the message.
void require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(what);
}

// Appends little-endian: u32(0x12345678) adds 78 56 34 12.
class Bytes {
public:
    std::vector<uint8_t> data;
    void u8(int v) { data.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); }
    void u32(uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void text(const std::string& s, size_t width) {
        // Always writes exactly width bytes and keeps the last one zero: "test" in width 4 becomes
        // "tes" followed by 0.
        for (size_t i = 0; i < width; ++i) u8(i < s.size() && i + 1 < width ? s[i] : 0);
    }
    void put32(size_t at, uint32_t v) {
        // Overwrites bytes already appended; vector::at throws if the slot has not been reserved
        // yet.
        for (int i = 0; i < 4; ++i) data.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    }
};

void checkModule(const ItModule& m) {
    require(m.channelPan.size() <= 64, "at most 64 channels");
    // At most 255 orders, so with the end marker the list holds at most 256 bytes.
    require(!m.orders.empty() && m.orders.size() < 256, "1..255 orders");
    require(m.samples.size() < 100, "at most 99 samples");
    require(!m.patterns.empty() && m.patterns.size() < 200, "1..199 patterns");
    require(m.rowsPerBeat > 0 && m.rowsPerBeat < 256 && m.rowsPerMeasure > 0 &&
                m.rowsPerMeasure < 256, "row highlights must be 1..255");
    require(m.initialSpeed >= 1 && m.initialSpeed <= 255, "speed 1..255");
    require(m.initialTempo >= 32 && m.initialTempo <= 255, "tempo 32..255");
    require(m.globalVolume >= 0 && m.globalVolume <= 128, "global volume 0..128");
    require(m.mixVolume >= 0 && m.mixVolume <= 128, "mix volume 0..128");
    for (int o : m.orders) require(o >= 0 && o < static_cast<int>(m.patterns.size()), "order names a missing pattern");
    for (const ItSample& s : m.samples) {
        require(s.defaultVolume >= 0 && s.defaultVolume <= 64, "sample volume 0..64");
        require(s.globalVolume >= 0 && s.globalVolume <= 64, "sample global volume 0..64");
        require(!s.loop || (s.loopBegin < s.loopEnd && s.loopEnd <= s.data.size()), "loop outside the sample");
    }
    for (const ItPattern& p : m.patterns) {
        require(p.rows >= 32 && p.rows <= 200, "pattern rows 32..200");
        // Each channel a pattern uses needs a pan entry, which also keeps it enabled in the
        // header.
        require(p.channels <= static_cast<int>(m.channelPan.size()), "pattern uses a channel without a pan");
        for (const ItCell& c : p.cells) {
            require(c.note == ItCell::kNoNote || (c.note >= 0 && c.note <= 119) || c.note == ItCell::kNoteCut, "note out of range");
            // Sample numbers are 1-based with 0 meaning none, so samples.size() itself is allowed.
            require(c.sample >= 0 && c.sample <= static_cast<int>(m.samples.size()), "cell names a missing sample");
            require(c.volume >= -1 && c.volume <= 64, "volume column 0..64");
            require(c.effect >= 0 && c.effect <= 26 && c.param >= 0 && c.param <= 255, "effect out of range");
        }
    }
}

// Every non-empty cell is written with its own mask byte; IT's "repeat last value" bits
// are an optimisation the reader does not need.
std::vector<uint8_t> packPattern(const ItPattern& p) {
    Bytes out;
    for (int row = 0; row < p.rows; ++row) {
        for (int ch = 0; ch < p.channels; ++ch) {
            const ItCell& c = p.at(row, ch);
            int mask = 0;
            if (c.note != ItCell::kNoNote) mask |= 1;
            if (c.sample != 0) mask |= 2;
            if (c.volume >= 0) mask |= 4;
            if (c.effect != 0) mask |= 8;
            if (mask == 0) continue;
            // Channel byte is channel + 1 with bit 7 set, meaning a mask byte follows; a note 60
            // with sample 1 on channel 0 packs as 81 03 3C 01.
            out.u8((ch + 1) | 0x80);
            out.u8(mask);
            if (mask & 1) out.u8(c.note);
            if (mask & 2) out.u8(c.sample);
            if (mask & 4) out.u8(c.volume);
            if (mask & 8) { out.u8(c.effect); out.u8(c.param); }
        }
        // Zero ends the row, so even a row with no cells costs one byte.
        out.u8(0);
    }
    return out.data;
}

}  // namespace

std::vector<uint8_t> writeItModule(const ItModule& m) {
    checkModule(m);
    // The stored count includes the end marker: two orders give 3.
    const size_t orderCount = m.orders.size() + 1;
    Bytes b;
    b.data.insert(b.data.end(), {'I', 'M', 'P', 'M'});
    b.text(m.name, 26);
    b.u8(m.rowsPerBeat);
    b.u8(m.rowsPerMeasure);
    b.u16(static_cast<uint32_t>(orderCount));
    // Zero instruments puts the module in sample mode, so cells name samples directly.
    b.u16(0);  // no instruments: sample mode
    b.u16(static_cast<uint32_t>(m.samples.size()));
    b.u16(static_cast<uint32_t>(m.patterns.size()));
    b.u16(kTrackerVersion);
    b.u16(kTrackerVersion);
    b.u16(kFlagStereo | kFlagLinearSlides);
    b.u16(0);  // no message, no edit history, no MIDI configuration
    b.u8(m.globalVolume);
    b.u8(m.mixVolume);
    b.u8(m.initialSpeed);
    b.u8(m.initialTempo);
    b.u8(128);  // full stereo separation
    b.u8(0);    // pitch wheel depth
    b.u16(0);   // message length
    b.u32(0);   // message offset
    b.u32(0);   // reserved
    for (size_t ch = 0; ch < 64; ++ch)
        b.u8(ch < m.channelPan.size() ? m.channelPan[ch] : 32 + kChannelDisabled);
    for (size_t ch = 0; ch < 64; ++ch) b.u8(64);
    // Guards the fixed layout: 4 + 26 + 2 + 14 + 4 + 2 + 8 + 64 + 64 bytes.
    require(b.data.size() == kHeaderSize, "header size");

    for (int o : m.orders) b.u8(o);
    b.u8(kEndOfSong);
    // The pointer tables follow the orders; with two orders the sample pointers start at 192 + 3 =
    // 195. They stay zero until patched.
    const size_t samplePointers = b.data.size();
    for (size_t i = 0; i < m.samples.size(); ++i) b.u32(0);
    const size_t patternPointers = b.data.size();
    for (size_t i = 0; i < m.patterns.size(); ++i) b.u32(0);

    std::vector<size_t> sampleDataFields;
    for (size_t i = 0; i < m.samples.size(); ++i) {
        const ItSample& s = m.samples[i];
        b.put32(samplePointers + 4 * i, static_cast<uint32_t>(b.data.size()));
        const size_t start = b.data.size();
        b.data.insert(b.data.end(), {'I', 'M', 'P', 'S'});
        b.text(s.name, 12);  // DOS file name
        b.u8(0);
        b.u8(s.globalVolume);
        // Every sample is written as 16-bit data; the loop bit is set only when loop is true.
        b.u8(kSampleHasData | kSample16Bit | (s.loop ? kSampleLoop : 0));
        b.u8(s.defaultVolume);
        b.text(s.name, 26);
        b.u8(kConvertSigned);
        b.u8(32);  // default pan 32, not in use (bit 7 clear)
        // Length counts int16 frames, not bytes, as do the loop points.
        b.u32(static_cast<uint32_t>(s.data.size()));
        b.u32(s.loop ? s.loopBegin : 0);
        b.u32(s.loop ? s.loopEnd : 0);
        b.u32(s.c5Speed);
        b.u32(0);  // sustain loop
        b.u32(0);
        // Remembers where this header's data offset field sits, because the data is appended only
        // after all patterns.
        sampleDataFields.push_back(b.data.size());
        b.u32(0);
        b.u32(0);  // no auto-vibrato
        require(b.data.size() - start == kSampleHeaderSize, "sample header size");
    }
    for (size_t i = 0; i < m.patterns.size(); ++i) {
        const ItPattern& p = m.patterns[i];
        b.put32(patternPointers + 4 * i, static_cast<uint32_t>(b.data.size()));
        const std::vector<uint8_t> packed = packPattern(p);
        // The packed length is stored in 16 bits.
        require(packed.size() < 65536, "pattern too large");
        b.u16(static_cast<uint32_t>(packed.size()));
        b.u16(static_cast<uint32_t>(p.rows));
        b.u32(0);
        b.data.insert(b.data.end(), packed.begin(), packed.end());
    }
    for (size_t i = 0; i < m.samples.size(); ++i) {
        b.put32(sampleDataFields[i], static_cast<uint32_t>(b.data.size()));
        // Each value is written as its two's-complement 16 bits, matching the signed conversion
        // flag.
        for (int16_t v : m.samples[i].data) b.u16(static_cast<uint16_t>(v));
    }
    return b.data;
}
