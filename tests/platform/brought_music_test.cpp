// A file brought to the maker's page as music, under any name: the name the show takes it
// by, or refused with one reason; an MP3's tags (ID3v2 in front, APEv2 and ID3v1 behind)
// outside the bytes to save, and what is left plays as long as the tagged file.
#include "platform/brought_music.h"
#include "platform/module_info.h"
#include "tests/support/encoded_songs.h"
#include "tests/support/short_module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<char>;

// The suite's scratch folder, made once in SetUpTestSuite, shared by every test below and removed
// in TearDownTestSuite.
std::string dir;

Bytes readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Truncates the file first, so writing a shorter content over an earlier one leaves nothing of it
// behind.
void writeAll(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}
Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}
// Concatenation: `a` is taken by value, so both operands stay unchanged for the caller.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An ID3v2.3 tag of `body` bytes (syncsafe size).
Bytes id3v2(size_t body)
{
    // Ten header bytes: "ID3", version 3.0, no flags, then the body size in four 7-bit bytes. For
    // 70000 these are 0, 4, 34, 112, since 4*16384 + 34*128 + 112 = 70000.
    Bytes tag = text("ID3");
    tag.insert(tag.end(), {3, 0, 0, char((body >> 21) & 0x7F), char((body >> 14) & 0x7F),
                           char((body >> 7) & 0x7F), char(body & 0x7F)});
    tag.resize(tag.size() + body, 'c');  // the cover art, say
    return tag;
}
Bytes id3v1()
{
    Bytes tag = text("TAG");
    // An ID3v1 tag is always 128 bytes; the name filler stands in for title and artist.
    tag.resize(128, 'n');
    return tag;
}
// APEv2: items, then the 32-byte footer; with a header in front when asked.
Bytes ape(size_t items, bool header)
{
    // The size counts the items and the footer, never the header. ape(200, true) is therefore 32 +
    // 200 + 32 = 264 bytes with a size field of 232.
    const uint32_t size = uint32_t(items + 32);
    auto block = [&](bool isHeader) {
        Bytes b = text("APETAGEX");
        // Bit 31 marks a tag that has a header and is set in both blocks when there is one. Bit 29
        // is set only in the header block itself.
        const uint32_t flags = (header ? 0x80000000u : 0) | (isHeader ? 0x20000000u : 0);
        // Version 2000, size, item count 1 and flags, each four bytes little-endian, then zero
        // padding up to 32 bytes.
        for (uint32_t v : {2000u, size, 1u, flags})
            for (int i = 0; i < 4; ++i)
                b.push_back(char((v >> (8 * i)) & 0xFF));
        b.resize(32, 0);
        return b;
    };
    return (header ? block(true) : Bytes()) + Bytes(items, 'a') + block(false);
}

class BroughtMusic : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/brought-music-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::string failed;
        ASSERT_TRUE(writeEncodedSongs(dir, 3.0, failed)) << "failed: " << failed;
        ASSERT_TRUE(writeShortModule(dir + "/short.it", 3.0));
    }
    static void TearDownTestSuite() { std::system(("rm -rf '" + dir + "'").c_str()); }
    static std::string at(const std::string& name) { return dir + "/" + name; }
};

TEST_F(BroughtMusic, TakenByTheNameTheShowPlaysItBy)
{
    // An upper-case extension: the expected name below is still music.wav.
    std::rename(at("tone.wav").c_str(), at("tone.WAV").c_str());
    // Copies under names that say nothing of the content, so the name taken can only come from the
    // bytes.
    writeAll(at("song.dat"), readAll(at("tone.mp3")));
    writeAll(at("module.bin"), readAll(at("short.it")));
    writeAll(at("Tone.Ogg"), readAll(at("tone.ogg")));
    // brought as | taken as
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tone.mp3", "music.mp3"},     {"Tone.Ogg", "music.ogg"},   {"tone.opus", "music.opus"},
        {"tone.flac", "music.flac"},   {"tone.WAV", "music.wav"},   {"short.it", "velorine.it"},
        {"module.bin", "velorine.it"}, {"song.dat", "music.mp3"},
    };
    // Untagged files are kept whole: the audio span runs from 0 to the file's size.
    for (const auto& [name, saveAs] : cases) {
        const sound::BroughtMusic music = sound::readBroughtMusic(at(name).c_str());
        EXPECT_EQ(music.saveAs, saveAs) << name << ": " << music.reason;
        EXPECT_EQ(music.audio.start, 0u) << name;
        EXPECT_EQ(music.audio.end, readAll(at(name)).size()) << name;
    }
}

TEST_F(BroughtMusic, RefusedWithOneReason)
{
    writeAll(at("tax-return.pdf"), text("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n"));
    writeAll(at("statement.mp3"), text("PK\3\4 word/document.xml: balance"));
    // none.it does not exist. Each reason starts with the path and stays on one line.
    for (const char* name : {"tax-return.pdf", "statement.mp3", "none.it"}) {
        const sound::BroughtMusic music = sound::readBroughtMusic(at(name).c_str());
        EXPECT_EQ(music.saveAs, "") << name;
        EXPECT_EQ(music.reason.rfind(at(name), 0), 0u) << music.reason;
        EXPECT_EQ(music.reason.find('\n'), std::string::npos) << music.reason;
    }
}

TEST_F(BroughtMusic, AnMp3WithoutItsTags)
{
    const Bytes frames = readAll(at("tone.mp3"));
    // what | in front | behind
    const std::vector<std::tuple<const char*, Bytes, Bytes>> cases = {
        {"ID3v2 and ID3v1", id3v2(70000), id3v1()},
        {"two ID3v2 tags", id3v2(10) + id3v2(500), {}},
        {"APEv2 with a header and ID3v1", {}, ape(200, true) + id3v1()},
        {"APEv2 without a header", {}, ape(40, false)},
        {"no tags", {}, {}},
    };
    for (const auto& [what, front, back] : cases) {
        // The expected span is exactly the frames. With id3v2(70000) in front, which is 70010
        // bytes, the audio starts at 70010.
        const Bytes tagged = front + frames + back;
        writeAll(at("tagged.mp3"), tagged);
        const sound::BroughtMusic music = sound::readBroughtMusic(at("tagged.mp3").c_str());
        ASSERT_EQ(music.saveAs, "music.mp3") << what << ": " << music.reason;
        EXPECT_EQ(music.audio.start, front.size()) << what;
        EXPECT_EQ(music.audio.end, front.size() + frames.size()) << what;
        writeAll(at("saved.mp3"), Bytes(tagged.begin() + std::ptrdiff_t(music.audio.start),
                                        tagged.begin() + std::ptrdiff_t(music.audio.end)));
        // The bytes to save, cut out by the span, must play as long as the tagged file, within 50
        // ms.
        EXPECT_NEAR(sound::readModuleInfo(at("saved.mp3").c_str()).seconds,
                    sound::readModuleInfo(at("tagged.mp3").c_str()).seconds, 0.05) << what;
    }
    // A tag that claims more than the file holds: the file is saved whole.
    Bytes liar = id3v2(10);
    // Bytes 8 and 9 are the two low syncsafe size bytes. Setting both to 0x7F claims a body of
    // 127*128 + 127 = 16383 bytes, far past the 10 that follow the header.
    liar[9] = 0x7F;
    liar[8] = 0x7F;
    writeAll(at("liar.mp3"), liar + frames);
    const sound::BroughtMusic music = sound::readBroughtMusic(at("liar.mp3").c_str());
    // Refusing this file is allowed; if it is taken, it must be taken whole.
    if (!music.saveAs.empty()) {
        EXPECT_EQ(music.audio.start, 0u);
        EXPECT_EQ(music.audio.end, liar.size() + frames.size());
    }
}

}  // namespace
