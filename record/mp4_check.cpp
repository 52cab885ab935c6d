/*
 * Checks that a finished MP4 recording is whole and holds media, by reading only its box
 * structure. readMp4Contents walks the top-level boxes straight from the file, requires 'ftyp'
 * first, adds up the 'mdat' payloads and loads the first 'moov' into memory. forEachBox then
 * descends moov, trak, mdia, minf and stbl, and readTrack takes the handler type from 'hdlr' and
 * the sample count from 'stsz'. checkEncodedVideo turns the outcome into one error line naming the
 * file, for output that ffmpeg reported as written.
 */
#include "record/mp4_check.h"

#include <cstdio>
#include <vector>

namespace {

// Big-endian fields, as every MP4 box stores them.
uint32_t read32(const uint8_t* p)
{
    // Example: the bytes 00 00 00 18 read as 24.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint64_t read64(const uint8_t* p)
{
    return uint64_t(read32(p)) << 32 | read32(p + 4);
}

// The moov box of a recording is a few hundred kilobytes per hour; far more is no MP4
// this program wrote.
constexpr uint64_t maxMoovBytes = uint64_t(64) << 20;

// One box found by forEachBox, with offsets into the buffer being walked; its 8- or 16-byte header
// is already left out of payloadStart and payloadSize.
struct Box {
    uint32_t type = 0;
    uint64_t payloadStart = 0;  // offset of the payload
    uint64_t payloadSize = 0;
};

// Packs four characters big-endian, the same way read32 reads a box type, so fourCc("moov") equals
// read32 of the bytes 'm','o','o','v'.
constexpr uint32_t fourCc(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

// Walks the boxes laid end to end in bytes[begin, end); false when one overruns.
template <typename Visit>
bool forEachBox(const std::vector<uint8_t>& bytes, uint64_t begin, uint64_t end, Visit visit)
{
    uint64_t at = begin;
    while (at < end) {
        // Fewer than 8 bytes left cannot hold a header, so trailing bytes fail the walk instead of
        // being skipped.
        if (end - at < 8)
            return false;
        uint64_t size = read32(&bytes[at]);
        const uint32_t type = read32(&bytes[at + 4]);
        uint64_t header = 8;
        // Size 1 means a 64-bit size follows the type, which makes the header 16 bytes.
        if (size == 1) {
            if (end - at < 16)
                return false;
            size = read64(&bytes[at + 8]);
            header = 16;
        } else if (size == 0) {
            // Size 0 means the box runs to the end of the range being walked.
            size = end - at;
        }
        // Example: a 24-byte box at offset 100 with end 120 overruns (24 > 20) and fails. A size
        // under its header is refused too, because size - header would wrap around.
        if (size < header || size > end - at)
            return false;
        visit(Box{type, at + header, size - header});
        at += size;
    }
    return true;
}

// The handler type and sample count of one 'trak'.
void readTrack(const std::vector<uint8_t>& moov, const Box& trak, Mp4Contents& contents, bool& ok)
{
    uint32_t handler = 0;
    uint64_t samples = 0;
    // A single ok is shared by every nesting level, and the && skips the remaining walks once it
    // is false. Each lambda returns early on boxes it does not descend into.
    ok = ok && forEachBox(moov, trak.payloadStart, trak.payloadStart + trak.payloadSize, [&](const Box& box) {
        if (box.type != fourCc("mdia"))
            return;
        ok = ok && forEachBox(moov, box.payloadStart, box.payloadStart + box.payloadSize, [&](const Box& mdia) {
            // hdlr: version and flags, pre_defined, then the handler type.
            if (mdia.type == fourCc("hdlr") && mdia.payloadSize >= 12)
                handler = read32(&moov[mdia.payloadStart + 8]);
            if (mdia.type != fourCc("minf"))
                return;
            ok = ok && forEachBox(moov, mdia.payloadStart, mdia.payloadStart + mdia.payloadSize, [&](const Box& minf) {
                if (minf.type != fourCc("stbl"))
                    return;
                ok = ok && forEachBox(moov, minf.payloadStart, minf.payloadStart + minf.payloadSize, [&](const Box& stbl) {
                    // stsz: version and flags, sample_size, sample_count.
                    if (stbl.type == fourCc("stsz") && stbl.payloadSize >= 12)
                        samples = read32(&moov[stbl.payloadStart + 8]);
                });
            });
        });
    });
    // Only the first video track and the first sound track are recorded; later ones of either
    // kind, and tracks with any other handler, are ignored.
    if (handler == fourCc("vide") && !contents.videoTrack) {
        contents.videoTrack = true;
        contents.videoSamples = samples;
    } else if (handler == fourCc("soun") && !contents.audioTrack) {
        contents.audioTrack = true;
        contents.audioSamples = samples;
    }
}

}  // namespace

bool readMp4Contents(const std::string& path, Mp4Contents& contents, std::string& reason)
{
    // The reset keeps a failed call from leaving counts behind from an earlier one.
    contents = Mp4Contents{};
    FILE* file = std::fopen(path.c_str(), "rb");
    long length = -1;
    // The length comes from seeking to the end; a file that cannot be opened or measured is
    // reported as "unreadable".
    if (!file || std::fseek(file, 0, SEEK_END) != 0 || (length = std::ftell(file)) < 0) {
        if (file)
            std::fclose(file);
        reason = "unreadable";
        return false;
    }
    const uint64_t fileSize = static_cast<uint64_t>(length);
    bool sawFtyp = false, sawMoov = false, ok = true;
    std::vector<uint8_t> moov;
    for (uint64_t at = 0; ok && at < fileSize;) {
        uint8_t header[16];
        uint64_t headerSize = 8;
        // Each header is read by seeking to the box's offset, so no payload except the first moov
        // is ever read.
        ok = fileSize - at >= 8 && std::fseek(file, static_cast<long>(at), SEEK_SET) == 0 &&
             std::fread(header, 1, 8, file) == 8;
        uint64_t size = ok ? read32(header) : 0;
        if (ok && size == 1) {
            headerSize = 16;
            ok = fileSize - at >= 16 && std::fread(header + 8, 1, 8, file) == 8;
            size = ok ? read64(header + 8) : 0;
        } else if (size == 0) {
            size = fileSize - at;  // the box runs to the end of the file
        }
        // These are the same size rules forEachBox applies, here checked against the bytes left in
        // the file.
        ok = ok && size >= headerSize && size <= fileSize - at;
        if (!ok)
            break;
        const uint32_t type = read32(header + 4);
        // A first box that is not ftyp ends the walk with sawFtyp still false.
        if (at == 0 && type != fourCc("ftyp"))
            break;
        sawFtyp = true;
        const uint64_t payload = size - headerSize;
        if (type == fourCc("mdat"))
            contents.mediaBytes += payload;
        // Only the first moov is loaded; a payload over maxMoovBytes sets ok false before anything
        // is allocated.
        if (type == fourCc("moov") && !sawMoov) {
            ok = payload <= maxMoovBytes;
            if (ok) {
                moov.resize(static_cast<size_t>(payload));
                ok = std::fread(moov.data(), 1, moov.size(), file) == moov.size();
            }
            sawMoov = ok;
        }
        at += size;
    }
    std::fclose(file);
    // The reasons are checked in order, and an empty file is tested first because it also has no
    // ftyp.
    if (fileSize == 0)
        reason = "empty";
    else if (!sawFtyp)
        reason = "not an MP4 (no 'ftyp' box at its start)";
    else if (!ok)
        reason = "cut short (a box runs past its end)";
    else if (!sawMoov)
        reason = "unfinished (no 'moov' box)";
    else if (!forEachBox(moov, 0, moov.size(), [&](const Box& box) {
                 // Each top-level trak in moov is read; readTrack may clear ok, which is tested
                 // after the walk.
                 if (box.type == fourCc("trak"))
                     readTrack(moov, box, contents, ok);
             }) ||
             !ok)
        reason = "damaged (its 'moov' box does not parse)";
    else
        return true;
    return false;
}

bool checkEncodedVideo(const std::string& path, bool withAudio, const std::string& shownName, std::string& error)
{
    Mp4Contents contents;
    std::string reason;
    if (!readMp4Contents(path, contents, reason)) {
        error = shownName + ": ffmpeg reported success but the file is " + reason;
        return false;
    }
    // A video track with samples is always required, a sound track with samples only when
    // withAudio is set, and the mdat boxes must hold some bytes.
    if (!contents.videoTrack || contents.videoSamples == 0)
        reason = "no video frames";
    else if (withAudio && (!contents.audioTrack || contents.audioSamples == 0))
        reason = "no sound";
    else if (contents.mediaBytes == 0)
        reason = "no media data";
    // reason is still empty here only when every check passed, because a successful
    // readMp4Contents leaves it untouched.
    if (!reason.empty()) {
        error = shownName + ": ffmpeg reported success but the file holds " + reason;
        return false;
    }
    return true;
}
