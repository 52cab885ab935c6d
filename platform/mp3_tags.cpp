#include "platform/mp3_tags.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace sound {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool readAt(std::FILE* file, uint64_t offset, unsigned char* out, size_t length)
{
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(out, 1, length, file) == length;
}

// ID3v2's sizes: four bytes of seven bits each, the high bit always clear.
bool syncsafe(const unsigned char* b, uint64_t& value)
{
    if ((b[0] | b[1] | b[2] | b[3]) & 0x80)
        return false;
    value = uint64_t(b[0]) << 21 | uint64_t(b[1]) << 14 | uint64_t(b[2]) << 7 | b[3];
    return true;
}

uint32_t littleEndian32(const unsigned char* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

ByteSpan mp3AudioSpan(const char* path)
{
    File file(std::fopen(path, "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return {};
    const long size = std::ftell(file.get());
    if (size <= 0)
        return {};
    ByteSpan span{0, uint64_t(size)};
    const ByteSpan whole = span;
    unsigned char b[32];
    // ID3v2 tags, one after another: "ID3", version, flags, size; a footer adds 10 bytes.
    while (span.end - span.start >= 10 && readAt(file.get(), span.start, b, 10) && std::memcmp(b, "ID3", 3) == 0) {
        uint64_t body = 0;
        if (b[3] == 0xFF || b[4] == 0xFF || !syncsafe(b + 6, body))
            return whole;
        span.start += 10 + body + ((b[5] & 0x10) ? 10 : 0);
        if (span.start >= span.end)
            return whole;
    }
    // ID3v1: the last 128 bytes, from "TAG".
    if (span.end - span.start >= 128 && readAt(file.get(), span.end - 128, b, 3) && std::memcmp(b, "TAG", 3) == 0)
        span.end -= 128;
    // APEv2 before it: a 32-byte footer "APETAGEX", version, size (items and footer),
    // item count, flags (bit 31: a 32-byte header precedes the items).
    if (span.end - span.start >= 32 && readAt(file.get(), span.end - 32, b, 32) && std::memcmp(b, "APETAGEX", 8) == 0) {
        const uint64_t tag = littleEndian32(b + 12) + ((littleEndian32(b + 20) & 0x80000000u) ? 32 : 0);
        if (tag < 32 || tag > span.end - span.start)
            return whole;
        span.end -= tag;
    }
    return span.end > span.start ? span : whole;
}

}  // namespace sound
