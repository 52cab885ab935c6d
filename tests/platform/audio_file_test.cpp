// Audio files through the decoder the show plays them with: the five formats from one
// tone, at the show's rate and another, from the start and from a position; an MP3 with
// tags and cover art in front, and one whose length no header gives; and files that are
// not what their name says, each refused with one reason or cut short.
#include "platform/audio_file_stream.h"
#include "platform/module_info.h"
#include "platform/music_render.h"
#include "tests/support/encoded_songs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double songSeconds = 3.0;
constexpr double frameSeconds = 1.0 / 60;  // one video frame: the tolerance on lengths
// A VBR MP3 without a Xing/Info frame (lame -t): its length is nowhere in the file, and
// libsndfile's guess from the first frame's bitrate made this one 40.7 s. Without the
// tag the encoder's delay and padding stay in the sound: up to two MP3 frames more.
constexpr double untaggedSeconds = 60.0;
constexpr double untaggedSlack = 2 * 1152 / 44100.0;

std::string dir;

class AudioFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/audio-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::string failed;
        ASSERT_TRUE(writeEncodedSongs(dir, songSeconds, failed)) << "failed: " << failed;
        ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b 16 '" + at("long.wav") + "' synth " +
                               std::to_string(untaggedSeconds) + " sine 440 vol 0.5 && lame --quiet -V 0 -t '" +
                               at("long.wav") + "' '" + at("untagged-vbr.mp3") + "'")
                                  .c_str()),
                  0);
        // The tone with an ID3v2 tag in front: a title and cover art, skipped unread.
        ASSERT_EQ(std::system(("convert -size 200x200 xc:red '" + at("cover.jpg") + "' && lame --quiet --tt Birthday --ti '" +
                               at("cover.jpg") + "' '" + at("tone.wav") + "' '" + at("tagged.mp3") + "'")
                                  .c_str()),
                  0);
    }
    static void TearDownTestSuite() { std::system(("rm -rf '" + dir + "'").c_str()); }
    static std::string at(const std::string& name) { return dir + "/" + name; }
};

struct Decoded {
    std::vector<int16_t> samples;  // interleaved stereo
    size_t frames() const { return samples.size() / 2; }
};

Decoded decodeAll(sound::AudioFileStream& stream)
{
    Decoded out;
    std::vector<int16_t> chunk(2 * 1000);
    for (;;) {
        const size_t got = stream.read(chunk.data(), 1000);
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * 2));
        if (got < 1000)
            break;
    }
    // 0 after the end, however often it is asked.
    EXPECT_EQ(stream.read(chunk.data(), 1000), 0u);
    return out;
}

// The tone's pitch as heard at `rate`: rising zero crossings of the left channel per second.
double pitch(const Decoded& d, int rate)
{
    size_t rises = 0;
    for (size_t i = 1; i < d.frames(); ++i)
        rises += d.samples[2 * (i - 1)] < 0 && d.samples[2 * i] >= 0;
    return d.frames() ? static_cast<double>(rises) * rate / static_cast<double>(d.frames()) : 0.0;
}

int peak(const Decoded& d, size_t from, size_t to)
{
    int most = 0;
    for (size_t i = 2 * from; i < 2 * std::min(to, d.frames()); ++i)
        most = std::max(most, std::abs(static_cast<int>(d.samples[i])));
    return most;
}

TEST_F(AudioFile, EachFormatDecodesWholeAtTheRightLengthAndPitch)
{
    for (const SongFormat& f : songFormats) {
        for (int rate : {44100, 48000}) {
            SCOPED_TRACE(std::string(f.extension) + " at " + std::to_string(rate));
            sound::AudioFileStream stream;
            std::string reason;
            ASSERT_TRUE(stream.open(at(std::string("tone.") + f.extension).c_str(), rate, false, reason)) << reason;
            EXPECT_EQ(stream.formatName(), f.name);
            EXPECT_NEAR(stream.headerSeconds(), songSeconds, frameSeconds);
            const Decoded d = decodeAll(stream);
            EXPECT_NEAR(static_cast<double>(d.frames()) / rate, songSeconds, frameSeconds);
            EXPECT_NEAR(pitch(d, rate), 440.0, 4.0);
            // Half of full scale, give or take the lossy encoders.
            EXPECT_NEAR(peak(d, 0, d.frames()), 16384, 1200);
        }
    }
}

TEST_F(AudioFile, APositionPlaysOnlyTheRestAndRampsFadeIn)
{
    for (const SongFormat& f : songFormats) {
        SCOPED_TRACE(f.extension);
        sound::AudioFileStream stream;
        std::string reason;
        ASSERT_TRUE(stream.open(at(std::string("tone.") + f.extension).c_str(), 44100, true, reason)) << reason;
        stream.setPosition(2.0);
        Decoded d = decodeAll(stream);
        EXPECT_NEAR(d.frames() / 44100.0, songSeconds - 2.0, frameSeconds);
        // The 10 ms ramp: silent at its first frame, quieter in its first 2 ms than after it.
        ASSERT_GT(d.frames(), 1000u);
        EXPECT_EQ(d.samples[0], 0);
        EXPECT_EQ(d.samples[1], 0);
        EXPECT_LT(peak(d, 0, 88), peak(d, 441, 882) / 4);
        // Back to the start, and past the end.
        stream.setPosition(0.0);
        EXPECT_NEAR(decodeAll(stream).frames() / 44100.0, songSeconds, frameSeconds);
        stream.setPosition(songSeconds + 5);
        EXPECT_EQ(decodeAll(stream).frames(), 0u);
    }
}

TEST_F(AudioFile, TheFormatComesFromTheContentNotTheName)
{
    ASSERT_EQ(std::system(("cp '" + at("tone.mp3") + "' '" + at("mp3-inside.ogg") + "'").c_str()), 0);
    sound::AudioFileStream stream;
    std::string reason;
    ASSERT_TRUE(stream.open(at("mp3-inside.ogg").c_str(), 44100, false, reason)) << reason;
    EXPECT_EQ(stream.formatName(), "MP3");
}

// intro-check, the recorder and the live stream (from its last second) agree on each
// song's length, to the end of its data.
TEST_F(AudioFile, CheckRecorderAndStreamSeeTheSameSong)
{
    struct Song {
        std::string file;
        std::string format;
        double seconds;
        double tolerance;
    };
    std::vector<Song> songs;
    for (const SongFormat& f : songFormats)
        songs.push_back({std::string("tone.") + f.extension, f.name, songSeconds, frameSeconds});
    songs.push_back({"tagged.mp3", "MP3", songSeconds, frameSeconds});
    songs.push_back({"untagged-vbr.mp3", "MP3", untaggedSeconds + untaggedSlack / 2, untaggedSlack / 2});
    for (const Song& song : songs) {
        SCOPED_TRACE(song.file);
        const std::string path = at(song.file);
        const sound::ModuleInfo info = sound::readModuleInfo(path.c_str());
        ASSERT_TRUE(info.loaded) << info.reason;
        EXPECT_EQ(info.format, song.format);
        EXPECT_NEAR(info.seconds, song.seconds, song.tolerance);

        sound::MusicRender render;
        ASSERT_TRUE(render.load(path.c_str())) << render.error();
        EXPECT_NEAR(render.durationSeconds(), song.seconds, song.tolerance);
        std::vector<int16_t> out(2 * 4096);
        size_t frames = 0;
        while (const size_t got = render.render(out.data(), 4096))
            frames += got;
        EXPECT_NEAR(frames / double(sound::renderRate), song.seconds, song.tolerance);

        sound::AudioFileStream stream;
        std::string reason;
        ASSERT_TRUE(stream.open(path.c_str(), 48000, false, reason)) << reason;
        stream.setPosition(info.seconds - 1.0);
        const Decoded last = decodeAll(stream);
        EXPECT_NEAR(last.frames() / 48000.0, 1.0, frameSeconds);
        EXPECT_NEAR(peak(last, 0, last.frames()), 16384, 1200);
    }
}

// WAV files made by sox at the edges of what is played: the length holds at either rate.
TEST_F(AudioFile, UnusualRatesAndChannelsKeepTheirLength)
{
    const struct {
        const char* name;
        int rate;
        int channels;
    } cases[] = {{"r384k.wav", 384000, 2}, {"r1k.wav", 1000, 1}, {"c3.wav", 8000, 3}, {"c6.wav", 22050, 6},
                 {"c8.wav", 48000, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(std::system(("sox -n -r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) + " -b 16 '" +
                               at(c.name) + "' synth 1 sine 100 vol 0.5")
                                  .c_str()),
                  0);
        for (int rate : {44100, 48000}) {
            sound::AudioFileStream stream;
            std::string reason;
            ASSERT_TRUE(stream.open(at(c.name).c_str(), rate, false, reason)) << reason;
            EXPECT_EQ(decodeAll(stream).frames(), static_cast<size_t>(rate));
        }
    }
}

// A canonical 16-bit PCM WAV header with these numbers, and a few bytes of sound.
std::string wavWith(uint32_t rate, uint16_t channels)
{
    const auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
        return out;
    };
    const uint16_t block = static_cast<uint16_t>(2 * channels);
    const std::string data(64 * block, '\x11');
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
           le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(16, 2) + "data" + le(static_cast<uint32_t>(data.size()), 4) +
           data;
}

TEST_F(AudioFile, OutlandishRatesAndChannelCountsAreRefused)
{
    const struct {
        uint32_t rate;
        uint16_t channels;
        const char* reason;  // empty: played
    } cases[] = {
        {4202304, 1, "an audio file at 4202304 Hz, outside 1000 to 384000 Hz"},
        {999, 1, "an audio file at 999 Hz, outside 1000 to 384000 Hz"},
        {44100, 9, "an audio file with 9 channels, more than 8"},
        {384000, 8, ""},
    };
    for (const auto& c : cases) {
        const std::string path = at("odd-" + std::to_string(c.rate) + "-" + std::to_string(c.channels) + ".wav");
        {
            FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            const std::string bytes = wavWith(c.rate, c.channels);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        sound::AudioFileStream stream;
        std::string reason;
        const bool opened = stream.open(path.c_str(), 44100, true, reason);
        if (*c.reason) {
            EXPECT_FALSE(opened) << path;
            EXPECT_EQ(reason, path + ": " + c.reason);
        } else {
            EXPECT_TRUE(opened) << reason;
            decodeAll(stream);
        }
    }
}

// Cut short: each plays what it holds (at most the song) and ends, never more.
TEST_F(AudioFile, TruncatedFilesEndWhereTheirDataEnds)
{
    for (const SongFormat& f : songFormats) {
        SCOPED_TRACE(f.extension);
        const std::string whole = at(std::string("tone.") + f.extension);
        const std::string cut = at(std::string("cut.") + f.extension);
        struct stat info;
        ASSERT_EQ(::stat(whole.c_str(), &info), 0);
        ASSERT_EQ(std::system(("head -c " + std::to_string(info.st_size / 3) + " '" + whole + "' >'" + cut + "'").c_str()), 0);
        sound::AudioFileStream stream;
        std::string reason;
        if (!stream.open(cut.c_str(), 44100, false, reason)) {
            EXPECT_EQ(reason.rfind(cut + ": ", 0), 0u) << reason;
            continue;
        }
        const Decoded d = decodeAll(stream);
        EXPECT_LT(d.frames() / 44100.0, songSeconds * 0.75);
        const sound::ModuleInfo checked = sound::readModuleInfo(cut.c_str());
        EXPECT_TRUE(checked.loaded) << checked.reason;
        EXPECT_LT(checked.seconds, songSeconds * 0.75);
    }
}

TEST_F(AudioFile, PathsThatAreNoSongAreRefusedWithOneReason)
{
    const auto write = [](const std::string& path, const std::string& bytes) {
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    };
    write(at("text.mp3"), "Happy birthday!\nThis is a text file, not a song.\n");
    write(at("empty.wav"), "");
    write(at("header.wav"), std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    ASSERT_EQ(::mkdir(at("dir.mp3").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(at("fifo.mp3").c_str(), 0600), 0);  // nobody writes it: a blocking open would hang
    ASSERT_EQ(::symlink("/dev/zero", at("zero.mp3").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", at("urandom.mp3").c_str()), 0);
    // Sparse: one byte over the bound without writing a gigabyte.
    const int fd = ::open(at("huge.wav").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(sound::maxAudioFileBytes) + 1), 0);
    ::close(fd);

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"text.mp3", "not an audio file"},
        {"empty.wav", "not an audio file"},
        {"dir.mp3", "not a regular file"},
        {"fifo.mp3", "not a regular file"},
        {"zero.mp3", "not a regular file"},
        {"urandom.mp3", "not a regular file"},
        {"huge.wav", "larger than 1024 MiB, more than any song needs"},
        {"missing.flac", "no such file (run from the assets directory)"},
    };
    for (const auto& c : cases) {
        const std::string path = at(c.name);
        sound::AudioFileStream stream;
        std::string reason;
        EXPECT_FALSE(stream.open(path.c_str(), 44100, true, reason)) << path;
        EXPECT_EQ(reason, path + ": " + c.reason);
        int16_t out[2 * 16];
        EXPECT_EQ(stream.read(out, 16), 0u);
        const sound::ModuleInfo info = sound::readModuleInfo(path.c_str());
        EXPECT_FALSE(info.loaded);
        EXPECT_EQ(info.reason, path + ": " + c.reason);
    }
    // A WAV header with nothing after it: refused, or a song of no length.
    sound::AudioFileStream stream;
    std::string reason;
    if (stream.open(at("header.wav").c_str(), 44100, true, reason))
        EXPECT_EQ(decodeAll(stream).frames(), 0u);
    else
        EXPECT_EQ(reason.rfind(at("header.wav") + ": ", 0), 0u) << reason;
}

}  // namespace
