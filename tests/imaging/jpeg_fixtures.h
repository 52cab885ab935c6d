// JPEG fixtures made in the tests with libjpeg itself: small encoded files, byte-level
// edits of them (a patched frame size, cut data, repeated scans), and a plain libjpeg
// decode to compare the loader with. Fixture errors end the test process.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <cstdio>
#include <jpeglib.h>

using Bytes = std::vector<uint8_t>;

struct EncodeRequest {
    int width = 0;
    int height = 0;
    J_COLOR_SPACE space = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    std::vector<uint8_t> samples;   // width * height * components, top row first
    bool progressive = false;
    int quality = 95;
    bool subsampleChroma = true;  // libjpeg's default 2 x 2 chroma for colour
};

Bytes encodeJpeg(const EncodeRequest& request);

// Samples with smooth gradients and some texture, like a photo.
std::vector<uint8_t> photoSamples(int width, int height, int components, uint32_t seed);

struct PlainDecode {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<uint8_t> samples;  // one buffer, rows top first
};

// Decodes with libjpeg's defaults (at scaleEighths / 8 of the size), every row straight
// into one buffer.
PlainDecode plainDecode(const Bytes& jpeg, unsigned scaleEighths = 8);

// The file with the first frame header's height and width replaced.
Bytes withFrameSize(Bytes jpeg, uint16_t width, uint16_t height);

// The file with its last scan (header and entropy data) repeated `extra` more times.
Bytes withRepeatedLastScan(const Bytes& jpeg, int extra);

// Number of start-of-scan markers in the file.
int scanCount(const Bytes& jpeg);

void writeFile(const std::string& path, const Bytes& bytes);
