#include "tests/support/short_module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// ProTracker layout ("M.K."): 1084-byte header, 64-row patterns of 4-byte cells, then
// 8-bit signed sample data. At speed 6 and 125 BPM a row lasts 0.12 s.
std::vector<uint8_t> makeShortModule(double seconds)
{
    const int rows = std::clamp(static_cast<int>(std::lround(seconds / 0.12)), 1, 64);
    const int sampleLength = 2000;  // bytes, a multiple of the 100-byte period below
    std::vector<uint8_t> m(1084 + 1024 + sampleLength, 0);
    std::memcpy(m.data(), "test tone", 9);
    uint8_t* sample = m.data() + 20;  // sample 1 header
    sample[22] = (sampleLength / 2) >> 8;
    sample[23] = (sampleLength / 2) & 0xFF;
    sample[25] = 48;  // volume
    sample[29] = 1;   // loop length in words: no loop
    m[950] = 1;       // song length: one order
    m[951] = 127;
    std::memcpy(m.data() + 1080, "M.K.", 4);
    uint8_t* pattern = m.data() + 1084;
    for (int row = 0; row < rows; ++row) {
        uint8_t* cell = pattern + row * 16;
        const int period = row % 2 ? 214 : 170;  // C-2 and E-2
        cell[0] = static_cast<uint8_t>(period >> 8);
        cell[1] = static_cast<uint8_t>(period & 0xFF);
        cell[2] = 0x10;  // sample 1
    }
    if (rows < 64) {
        // Pattern break on the last row: the song ends after it.
        uint8_t* last = pattern + (rows - 1) * 16 + 4;
        last[2] = 0x0D;
    }
    uint8_t* data = m.data() + 1084 + 1024;
    for (int i = 0; i < sampleLength; ++i)
        data[i] = static_cast<uint8_t>(static_cast<int8_t>(i % 100 < 50 ? 90 : -90));
    return m;
}

bool writeShortModule(const std::string& path, double seconds)
{
    std::vector<uint8_t> bytes = makeShortModule(seconds);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}
