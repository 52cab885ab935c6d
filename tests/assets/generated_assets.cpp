/*
 * Test helpers built around the make-assets generator. ScratchDir clears its path when it is
 * created and again when it is destroyed, ignoring any filesystem errors. runGenerator runs the
 * built program through the shell and reduces the result to an exit code. generatedAssets runs the
 * generator once per process, on first use, and keeps that folder until exit, so the tests can
 * compare against it.
 */
#include "tests/assets/generated_assets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

ScratchDir::ScratchDir(const std::string& name)
    : path_(fs::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()) + "-" + name)) {
    std::error_code ec;
    // Clears anything left from an earlier process that had the same id.
    fs::remove_all(path_, ec);
    fs::create_directories(path_, ec);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

int runGenerator(const std::vector<std::string>& arguments) {
    std::string command = "'" MAKE_ASSETS_PROGRAM "'";
    // Each argument is wrapped in single quotes, so spaces and an empty argument pass through as
    // one word. The generator's stderr is discarded.
    for (const std::string& a : arguments) command += " '" + a + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    // -1 covers both a shell that could not be started and a child that did not exit normally,
    // such as one killed by a signal.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path& generatedAssets() {
    static const std::unique_ptr<ScratchDir> dir = [] {
        auto d = std::make_unique<ScratchDir>("shared");
        // A failed run marks the current test as failed, but the folder is still returned, so
        // later comparisons report the mismatches.
        EXPECT_EQ(runGenerator({d->path().string()}), 0);
        return d;
    }();
    return dir->path();
}

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or unreadable gives an empty vector rather than an error.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const std::vector<std::string>& assetFiles() {
    static const std::vector<std::string> files = {
        "velorine.it",
        "textures/notes1_1.jpg", "textures/notes1_2.jpg", "textures/notes1_3.jpg", "textures/notes1_4.jpg",
        "textures/notes1_mask.jpg", "textures/notes2_1.jpg", "textures/notes2_mask.jpg",
        "textures/1.jpg", "textures/2.jpg", "textures/3.jpg", "textures/4.jpg", "textures/5.jpg",
        "textures/6.jpg", "textures/7.jpg", "textures/8.jpg", "textures/9.jpg"};
    return files;
}
