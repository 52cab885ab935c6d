// ItModule and writeItModule: an Impulse Tracker module in sample mode, held in memory,
// and its byte image. The song builder fills an ItModule; main writes the bytes to disk.
// writeItModule throws std::invalid_argument for a module the format cannot hold.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One pattern cell. A field at its "absent" value is not written.
struct ItCell {
    static constexpr int kNoNote = -1;
    static constexpr int kNoteCut = 254;  // IT's "^^^"
    int note = kNoNote;  // 0..119, C-5 is 60; or kNoteCut
    int sample = 0;      // 1-based sample number; 0 = none
    int volume = -1;     // volume column 0..64; -1 = none
    int effect = 0;      // 1 = A, 2 = B, ... 20 = T; 0 = none
    int param = 0;       // effect parameter, 0..255
};

struct ItPattern {
    int rows = 64;  // 32..200
    int channels = 0;
    std::vector<ItCell> cells;  // rows * channels, row-major

    ItPattern(int rowCount, int channelCount);
    ItCell& at(int row, int channel);
    const ItCell& at(int row, int channel) const;
};

// Signed 16-bit mono PCM played at c5Speed Hz for note C-5.
struct ItSample {
    std::string name;
    std::vector<int16_t> data;
    uint32_t c5Speed = 44100;
    bool loop = false;
    uint32_t loopBegin = 0;  // in sample frames
    uint32_t loopEnd = 0;    // exclusive, in sample frames
    int defaultVolume = 64;  // 0..64
    int globalVolume = 64;   // 0..64
};

struct ItModule {
    std::string name;
    int initialSpeed = 6;    // ticks per row
    int initialTempo = 125;  // BPM in IT's sense: 2.5 / tempo seconds per tick
    int globalVolume = 128;  // 0..128
    int mixVolume = 48;      // 0..128, scales every channel in sample mode
    int rowsPerBeat = 4;     // row highlights; both must be non-zero
    int rowsPerMeasure = 16;
    std::vector<int> channelPan;  // 0 (left) .. 64 (right), one per used channel
    std::vector<ItSample> samples;
    std::vector<ItPattern> patterns;
    std::vector<int> orders;  // pattern indices in play order; the end marker is added
};

std::vector<uint8_t> writeItModule(const ItModule& module);
