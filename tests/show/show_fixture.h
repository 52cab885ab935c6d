// Test scaffolding for the show's frame and preparation: a scratch working directory
// with a chosen set of the fixture textures, and an injected show counter.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh directory under the system temp dir holding "textures/" with the fixture files
// of the given names, each under the name the show looks for (from = fixture file,
// to = name in textures/). Becomes the working directory; the old one is restored and
// the directory removed at destruction.
class ScratchAssets {
public:
    struct Link {
        std::string from;
        std::string to;
    };
    explicit ScratchAssets(const std::vector<Link>& files);
    ~ScratchAssets();
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // Every fixture under its own name, less the ones named.
    static std::vector<Link> allExcept(const std::vector<std::string>& missing);

private:
    std::filesystem::path dir;
    std::filesystem::path previous;
};

// Show clock control: the counter runs at 1 MHz and stands still unless set.
constexpr uint64_t testCounterFrequency = 1000000;
void useTestCounter();
// Puts the counter at `seconds` after the show clock's start.
void setShowTime(double seconds);
