/*
 * Builds JPEG test inputs with libjpeg. encodeJpeg compresses a sample buffer into memory,
 * photoSamples makes repeatable photo-like samples for it, and plainDecode decodes with libjpeg's
 * own path so that a loader's output can be compared with it. The marker walker in the anonymous
 * namespace splits a file into segments after its two-byte start marker, and withFrameSize,
 * withRepeatedLastScan and scanCount all edit or count through that list. Walker errors throw
 * std::runtime_error, while libjpeg errors go to jpeg_std_error's default handler, which ends the
 * process.
 */
#include "tests/imaging/jpeg_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>

Bytes encodeJpeg(const EncodeRequest& request)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(request.width);
    cinfo.image_height = JDIMENSION(request.height);
    cinfo.in_color_space = request.space;
    // The component count follows the colour space: 1 for grey, 4 for CMYK and 3 otherwise. It
    // must be set before jpeg_set_defaults, which derives the JPEG colour space from
    // in_color_space.
    cinfo.input_components = request.space == JCS_GRAYSCALE ? 1 : request.space == JCS_CMYK ? 4 : 3;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, request.quality, TRUE);
    // libjpeg's defaults sample component 0 at 2 x 2 for colour. Setting it to 1 x 1 puts every
    // component at full resolution. For grey, component 0 is already 1 x 1.
    if (!request.subsampleChroma) {
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    if (request.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // This is the bytes per input row, so samples must hold height such rows, top row first. For
    // example, a 37-pixel RGB row is 111 bytes.
    const size_t stride = size_t(request.width) * size_t(cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines takes non-const rows. The cast only lets the const sample buffer be
        // passed in.
        JSAMPROW row = const_cast<JSAMPROW>(request.samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The output is copied before the compressor is destroyed. jpeg_mem_dest allocated the buffer
    // with malloc and left it to the caller, hence the std::free.
    Bytes bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

std::vector<uint8_t> photoSamples(int width, int height, int components, uint32_t seed)
{
    // Because the generator is seeded, the same seed always gives the same samples, so fixtures
    // repeat from run to run.
    std::mt19937 random(seed);
    std::normal_distribution<float> grain(0.0f, 6.0f);
    std::vector<uint8_t> samples(size_t(width) * size_t(height) * size_t(components));
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) {
                const float u = float(x) / float(width), v = float(y) / float(height);
                // Channels are phase-shifted by 2 radians each, so the colour varies. At x = 0, y
                // = 0 and channel 0, every sine term is 0, so base is 128.
                const float base = 128.0f + 90.0f * std::sin(6.0f * u + 2.0f * float(c)) * std::cos(4.0f * v) +
                                   20.0f * std::sin(40.0f * u * v);
                const float value = base + grain(random);
                // The value is clamped to 0..255 before narrowing, since the grain can push it
                // outside that range.
                samples[i++] = uint8_t(value < 0.0f ? 0.0f : value > 255.0f ? 255.0f : value);
            }
    return samples;
}

PlainDecode plainDecode(const Bytes& jpeg, unsigned scaleEighths)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The scale is set after the header and before start_decompress, which computes the output
    // size. libjpeg rounds up: 4100 wide at 3/8 gives 1538.
    cinfo.scale_num = scaleEighths;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    PlainDecode out;
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.components = cinfo.output_components;
    const size_t stride = size_t(out.width) * size_t(out.components);
    out.samples.resize(stride * size_t(out.height));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each row is decoded straight into its place in the single output buffer.
        JSAMPROW row = out.samples.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

namespace {

// Offset of the next marker in entropy-coded data: 0xFF followed by a code that is not a
// stuffed zero, a fill byte or a restart marker.
size_t nextMarker(const Bytes& jpeg, size_t from)
{
    // The scan looks at byte pairs starting at from. Callers pass the offset just past a scan
    // header, so the entropy data comes next.
    for (size_t i = from; i + 1 < jpeg.size(); ++i) {
        const uint8_t code = jpeg[i + 1];
        // 0xFF 0x00 is a stuffed data byte, 0xFF 0xFF is fill, and 0xD0 to 0xD7 are restart
        // markers inside the scan. All of these are stepped over.
        if (jpeg[i] == 0xFF && code != 0x00 && code != 0xFF && !(code >= 0xD0 && code <= 0xD7))
            return i;
    }
    // This is reached when the data ends without a real marker, for example in a truncated file.
    throw std::runtime_error("fixture: no marker");
}

struct Segment {
    size_t at;   // offset of the 0xFF
    uint8_t code;
    size_t end;  // one past the segment, a scan's entropy data included
};

std::vector<Segment> segments(const Bytes& jpeg)
{
    std::vector<Segment> found;
    // The loop starts at 2 to step past the start-of-image marker. Every later segment must begin
    // at the previous one's end.
    for (size_t i = 2; i + 1 < jpeg.size();) {
        if (jpeg[i] != 0xFF)
            throw std::runtime_error("fixture: lost the marker chain");
        const uint8_t code = jpeg[i + 1];
        // The end-of-image marker carries no length, so the walk stops there. Bytes after it are
        // never examined.
        if (code == 0xD9) {
            found.push_back({i, code, i + 2});
            break;
        }
        // The big-endian length counts its own two bytes but not the marker. A length of 0x0011 at
        // offset i gives an end of i + 19.
        size_t end = i + 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
        // The scan's entropy data has no length field, so the segment is stretched to the next
        // real marker.
        if (code == 0xDA)
            end = nextMarker(jpeg, end);
        found.push_back({i, code, end});
        i = end;
    }
    return found;
}

}  // namespace

Bytes withFrameSize(Bytes jpeg, uint16_t width, uint16_t height)
{
    for (const Segment& segment : segments(jpeg)) {
        // 0xC0, 0xC1 and 0xC2 are the baseline, extended and progressive frame headers.
        if (segment.code >= 0xC0 && segment.code <= 0xC2) {
            // FFCn, length (2), precision (1), height (2), width (2)
            jpeg[segment.at + 5] = uint8_t(height >> 8);
            jpeg[segment.at + 6] = uint8_t(height);
            jpeg[segment.at + 7] = uint8_t(width >> 8);
            jpeg[segment.at + 8] = uint8_t(width);
            // Only the first frame header is changed.
            return jpeg;
        }
    }
    throw std::runtime_error("fixture: no frame header");
}

Bytes withRepeatedLastScan(const Bytes& jpeg, int extra)
{
    const Segment* last = nullptr;
    const std::vector<Segment> all = segments(jpeg);
    for (const Segment& segment : all)
        if (segment.code == 0xDA)
            last = &segment;
    if (!last)
        throw std::runtime_error("fixture: no scan");
    // The copied block is the last scan's header together with its entropy data.
    const Bytes block(jpeg.begin() + long(last->at), jpeg.begin() + long(last->end));
    // Everything up to and including the last scan is kept, then the copies follow it. With extra
    // = 2, the scan appears three times in a row.
    Bytes out(jpeg.begin(), jpeg.begin() + long(last->end));
    for (int i = 0; i < extra; ++i)
        out.insert(out.end(), block.begin(), block.end());
    // The tail after the last scan, normally the end-of-image marker, follows the copies.
    out.insert(out.end(), jpeg.begin() + long(last->end), jpeg.end());
    return out;
}

int scanCount(const Bytes& jpeg)
{
    int count = 0;
    for (const Segment& segment : segments(jpeg))
        count += segment.code == 0xDA;
    return count;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("fixture: cannot write " + path);
    // For empty input nothing is written, but the file is still created or truncated to zero
    // length.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
