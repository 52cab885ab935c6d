/*
 * Implements the scratch asset directory and the injectable show counter. ScratchAssets copies the
 * named fixture textures from SHOW_FIXTURES into a fresh temp directory and makes it the working
 * directory, undoing both at destruction. The counter is a file-local tick value that
 * useTestCounter installs as readShowCounter and setShowTime moves relative to
 * showClock.startCount.
 */
#include "tests/show/show_fixture.h"

#include "shell/show_clock.h"

#include <cmath>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

const char* const fixtureNames[] = {
    "notes1_1.jpg", "notes1_2.jpg", "notes1_3.jpg", "notes1_4.jpg", "notes2_1.jpg",
    "notes1_mask.jpg", "notes2_mask.jpg", "1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg",
    "6.jpg", "7.jpg", "8.jpg", "9.jpg",
};

uint64_t counterTicks = 1000;

uint64_t testCounter()
{
    return counterTicks;
}

}  // namespace

ScratchAssets::ScratchAssets(const std::vector<Link>& files)
{
    std::string pattern = (fs::temp_directory_path() / "show-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so pattern must be a writable buffer.
    dir = ::mkdtemp(pattern.data());
    fs::create_directory(dir / "textures");
    for (const Link& f : files)
        fs::copy_file(fs::path(SHOW_FIXTURES) / f.from, dir / "textures" / f.to);
    previous = fs::current_path();
    fs::current_path(dir);
}

ScratchAssets::~ScratchAssets()
{
    fs::current_path(previous);
    // Removal errors are swallowed so the destructor does not throw.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

std::vector<ScratchAssets::Link> ScratchAssets::allExcept(const std::vector<std::string>& missing)
{
    std::vector<Link> links;
    for (const char* name : fixtureNames) {
        bool skip = false;
        for (const std::string& m : missing)
            skip = skip || m == name;
        if (!skip)
            links.push_back({name, name});
    }
    return links;
}

void useTestCounter()
{
    readShowCounter = testCounter;
    frameClock.frequency = testCounterFrequency;
    showClock.frequency = testCounterFrequency;
}

void setShowTime(double seconds)
{
    // 1.5 s gives startCount + 1500000 ticks; llround picks the nearest tick.
    counterTicks = showClock.startCount + static_cast<uint64_t>(std::llround(seconds * testCounterFrequency));
}
