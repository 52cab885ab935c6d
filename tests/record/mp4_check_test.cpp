// The encoded file's check, on MP4s built box by box: what passes is a file with frames
// (and sound when sound was sent); empty, foreign, cut and unfinished files do not.
#include "record/mp4_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Writes v as four big-endian bytes, most significant first, the order MP4 box headers use; each
// char() keeps only the low eight bits of its shifted value, so 0x00000134 becomes 00 00 01 34.
std::string be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The 32-bit size form: the size counts the eight header bytes (four of size, four of type) plus
// the payload, so box("free", "") is eight bytes declaring 8. The count holds only for a
// four-character type.
std::string box(const char* type, const std::string& payload)
{
    return be32(static_cast<uint32_t>(8 + payload.size())) + type + payload;
}

// A box with the 64-bit size form.
std::string largeBox(const char* type, const std::string& payload)
{
    // The size field holds 1 as the marker for the long form, and the real size follows as high
    // and low 32-bit halves; it counts all 16 header bytes, so a 500-byte payload declares 516.
    const uint64_t size = 16 + payload.size();
    return be32(1) + type + be32(static_cast<uint32_t>(size >> 32)) + be32(static_cast<uint32_t>(size)) + payload;
}

// A minimal trak: hdlr carries the handler code after its version/flags and pre_defined words, and
// stsz declares `samples` samples. tkhd and mdhd are zero-filled at fixed lengths.
std::string track(const char* handler, uint32_t samples)
{
    const std::string hdlr = box("hdlr", be32(0) + be32(0) + handler + std::string(12, '\0') + "name");
    // stsz payload: version/flags, a sample_size of 0 so that per-sample sizes follow, the sample
    // count, then one four-byte entry per sample; with 0 samples the table is empty.
    const std::string stsz = box("stsz", be32(0) + be32(0) + be32(samples) + std::string(4 * samples, '\1'));
    const std::string stbl = box("stbl", box("stsd", be32(0) + be32(0)) + stsz);
    return box("trak", box("tkhd", std::string(84, '\0')) +
                           box("mdia", box("mdhd", std::string(24, '\0')) + hdlr + box("minf", stbl)));
}

const std::string ftyp = box("ftyp", std::string("isom") + be32(512) + "isomiso2avc1mp41");
// 30 video and 44 sound samples, the counts the passing cases expect back from readMp4Contents.
const std::string moovBoth = box("moov", box("mvhd", std::string(100, '\0')) + track("vide", 30) + track("soun", 44));
const std::string mdat = box("mdat", std::string(1000, 'x'));

// The path carries the process id so that concurrent test processes do not share a file; TearDown
// removes it after each test.
class Mp4Check : public ::testing::Test {
protected:
    void SetUp() override { path = "/tmp/mp4-check-" + std::to_string(::getpid()) + ".mp4"; }
    void TearDown() override { std::remove(path.c_str()); }
    // "wb" truncates, so each case fully replaces the bytes of the one before. A failed ASSERT
    // here returns only from write, not from the test.
    void write(const std::string& bytes)
    {
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    std::string path;
};

TEST_F(Mp4Check, FinishedFilesPassWithTheirTracksCounted)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"moov after mdat", ftyp + box("free", "") + mdat + moovBoth},
        {"moov first (faststart)", ftyp + moovBoth + mdat},
        {"64-bit mdat size", ftyp + moovBoth + largeBox("mdat", std::string(500, 'x'))},
        {"last box sized 0: up to the end", ftyp + moovBoth + be32(0) + "mdat" + std::string(1000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        Mp4Contents contents;
        std::string reason;
        ASSERT_TRUE(readMp4Contents(path, contents, reason)) << reason;
        EXPECT_TRUE(contents.videoTrack);
        EXPECT_TRUE(contents.audioTrack);
        EXPECT_EQ(contents.videoSamples, 30u);
        EXPECT_EQ(contents.audioSamples, 44u);
        // The smallest media payload among the cases is the 500-byte mdat in the 64-bit form; the
        // others hold 1000 bytes.
        EXPECT_GE(contents.mediaBytes, 500u);
        std::string error;
        EXPECT_TRUE(checkEncodedVideo(path, true, "out.mp4", error)) << error;
    }
}

TEST_F(Mp4Check, WhatIsNotARecordingIsRefusedWithOneLine)
{
    // A finished file; dropping its last ten bytes leaves mdat declaring more bytes than remain.
    const std::string cut = ftyp + moovBoth + mdat;
    // Each case fails on a different check. A box declaring 4 is shorter than its own eight-byte
    // header. The damaged moov holds a trak whose inner box claims 999 bytes, so the top level is
    // consistent and only the moov parse fails.
    const struct {
        const char* name;
        std::string bytes;
        bool withAudio;
        const char* error;
    } cases[] = {
        {"empty", "", true, "the file is empty"},
        {"foreign bytes", std::string(4096, 'z'), true, "the file is not an MP4 (no 'ftyp' box at its start)"},
        {"ftyp only", ftyp, true, "the file is unfinished (no 'moov' box)"},
        {"cut in the mdat", cut.substr(0, cut.size() - 10), true, "the file is cut short (a box runs past its end)"},
        {"cut in a box header", ftyp + std::string(2, '\0'), true, "the file is cut short (a box runs past its end)"},
        {"a box smaller than its header", ftyp + be32(4) + "mdat", true, "the file is cut short (a box runs past its end)"},
        {"damaged moov", ftyp + box("moov", box("trak", be32(999) + "mdia")) + mdat, true,
         "the file is damaged (its 'moov' box does not parse)"},
        {"no video track", ftyp + box("moov", track("soun", 44)) + mdat, true, "the file holds no video frames"},
        {"a video track without frames", ftyp + box("moov", track("vide", 0) + track("soun", 44)) + mdat, true,
         "the file holds no video frames"},
        {"sound sent, none written", ftyp + box("moov", track("vide", 30)) + mdat, true, "the file holds no sound"},
        {"no media data", ftyp + moovBoth, true, "the file holds no media data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        std::string error;
        EXPECT_FALSE(checkEncodedVideo(path, c.withAudio, "out.mp4", error));
        // Every refusal is one line: the display name passed in, then a fixed lead, then the
        // reason.
        EXPECT_EQ(error, std::string("out.mp4: ffmpeg reported success but ") + c.error);
    }
    // Without a sound track asked for, a video-only file is complete.
    write(ftyp + box("moov", track("vide", 30)) + mdat);
    // The same video-only file that was refused for having no sound passes once no sound was sent.
    std::string error;
    EXPECT_TRUE(checkEncodedVideo(path, false, "out.mp4", error)) << error;
}

}  // namespace
