// The sound layer on real libopenmpt, played through SDL's disk audio driver.
#include "platform/sound.h"
#include "tests/support/short_module.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <fstream>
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
    std::remove(audioFile.c_str());
}

}  // namespace
