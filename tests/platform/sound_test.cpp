// The sound layer on real libopenmpt, played through SDL's disk audio driver.
#include "platform/sound.h"
#include "tests/support/encoded_songs.h"
#include "tests/support/short_module.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const std::string dir = "/tmp";
const std::string audioFile = dir + "/sound-test-" + std::to_string(::getpid()) + ".raw";

// Tests run in order: the device is opened once for the process.
TEST(Sound, NoDeviceMeansFalse)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(sound::init(1, 44100, 0, nullptr, nullptr));
    EXPECT_NE(std::string(sound::soundError()), "");
}

TEST(Sound, BrokenModulesFailToLoadWithAReason)
{
    const std::string broken = dir + "/sound-test-broken.it";
    {
        std::ofstream out(broken, std::ios::binary);
        out << "IMPM this is not really a module";
    }
    const struct {
        std::string path;
        const char* reasonPart;
    } cases[] = {
        {broken, "sound-test-broken.it"},
        {dir + "/sound-test-missing.it", "no such file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sound::musicLoad(false, c.path.c_str(), 0, 0, sound::musicRamps, 0), 0u) << c.path;
        EXPECT_NE(std::string(sound::soundError()).find(c.reasonPart), std::string::npos) << sound::soundError();
    }
    std::remove(broken.c_str());
}

TEST(Sound, AModulePlaysToItsEndThroughTheDevice)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
    // The disk driver keeps writing (silence) for as long as the device is open, so
    // it runs at its real-time pace and only the first seconds are read back.
    ASSERT_TRUE(sound::init(1, 44100, 0, nullptr, nullptr)) << sound::soundError();
    const std::string module = dir + "/sound-test-" + std::to_string(::getpid()) + ".mod";
    ASSERT_TRUE(writeShortModule(module, 1.0));
    sound::MusicHandle music = sound::musicLoad(false, module.c_str(), 0, 0, sound::musicRamps, 0);
    ASSERT_NE(music, 0u) << sound::soundError();
    EXPECT_EQ(sound::channelIsActive(music), 0u);  // not yet playing
    sound::start();
    sound::channelPlay(music, true);
    EXPECT_NE(sound::channelIsActive(music), 0u);

    // A guard against a hang, not a speed target.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sound::channelIsActive(music) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sound::channelIsActive(music), 0u);

    // A three-second song started at 2 s plays its last second only.
    const std::string longer = dir + "/sound-test-" + std::to_string(::getpid()) + "-3s.mod";
    ASSERT_TRUE(writeShortModule(longer, 3.0));
    sound::MusicHandle second = sound::musicLoad(false, longer.c_str(), 0, 0, sound::musicRamps, 0);
    ASSERT_NE(second, 0u) << sound::soundError();
    EXPECT_FALSE(sound::musicSetPosition(music, 2.0));  // no longer the loaded song
    EXPECT_TRUE(sound::musicSetPosition(second, 2.0));
    sound::channelPlay(second, false);
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sound::channelIsActive(second) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sound::channelIsActive(second), 0u);
    sound::stop();

    std::ifstream in(audioFile, std::ios::binary);
    std::vector<char> bytes(44100 * 4 * 10);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(samples.size(), 44100u * 2 * 9 / 10);  // about one second of stereo
    EXPECT_GT(peak, 1000);
    // Sounding stereo frames: a second of each song (four without the position).
    size_t sounding = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
        sounding += samples[i] != 0 || samples[i + 1] != 0;
    EXPECT_GT(sounding, 44100u * 17 / 10);
    EXPECT_LT(sounding, 44100u * 25 / 10);
    std::remove(module.c_str());
    std::remove(longer.c_str());
}

// Plays `music` (from `from` seconds when not negative) until it says it has ended, and
// returns the sounding stereo frames it added to the device's file.
size_t playAndCountSounding(sound::MusicHandle music, double from)
{
    std::ifstream before(audioFile, std::ios::binary | std::ios::ate);
    const auto start = static_cast<std::streamoff>(before.tellg());
    if (from >= 0.0) {
        EXPECT_TRUE(sound::musicSetPosition(music, from));
        sound::channelPlay(music, false);
    } else {
        sound::channelPlay(music, true);
    }
    EXPECT_NE(sound::channelIsActive(music), 0u);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sound::channelIsActive(music) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sound::channelIsActive(music), 0u);
    std::ifstream in(audioFile, std::ios::binary);
    in.seekg(start);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    size_t sounding = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
        sounding += samples[i] != 0 || samples[i + 1] != 0;
    return sounding;
}

// The device opened above (disk driver, 44100 Hz): each format plays whole, then only
// its rest from a position, and says when it has ended.
TEST(Sound, AudioFilesPlayThroughTheDeviceAtTheirLength)
{
    const std::string songs = dir + "/sound-test-" + std::to_string(::getpid()) + "-songs";
    ASSERT_EQ(::mkdir(songs.c_str(), 0700), 0);
    std::string failed;
    ASSERT_TRUE(writeEncodedSongs(songs, 1.0, failed)) << "failed: " << failed;
    sound::start();
    for (const SongFormat& f : songFormats) {
        SCOPED_TRACE(f.extension);
        const std::string path = songs + "/tone." + f.extension;
        sound::MusicHandle music = sound::musicLoad(false, path.c_str(), 0, 0, sound::musicRamps, 0);
        ASSERT_NE(music, 0u) << sound::soundError();
        // Within a video frame (735 frames at 60 per second) of the song's length.
        EXPECT_NEAR(static_cast<double>(playAndCountSounding(music, -1.0)), 44100.0, 735.0);
        EXPECT_NEAR(static_cast<double>(playAndCountSounding(music, 0.5)), 22050.0, 735.0);
    }
    // A text file in a song's name: not loaded, with its one reason.
    const std::string text = songs + "/text.mp3";
    std::ofstream(text) << "Happy birthday!\n";
    EXPECT_EQ(sound::musicLoad(false, text.c_str(), 0, 0, sound::musicRamps, 0), 0u);
    EXPECT_EQ(std::string(sound::soundError()), text + ": not an audio file");
    sound::stop();
    std::system(("rm -rf '" + songs + "'").c_str());
    std::remove(audioFile.c_str());
}

}  // namespace
