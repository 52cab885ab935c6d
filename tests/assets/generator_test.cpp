// The make-assets program as set-up runs it: same bytes every run, --keep, bad arguments.
#include "tests/assets/generated_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Relative paths of regular files only, with folders left out, sorted so the comparison does not
// depend on directory order.
std::vector<std::string> filesUnder(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir).string());
    std::sort(files.begin(), files.end());
    return files;
}

void writeText(const fs::path& path, const std::string& text) {
    // Binary mode keeps the bytes unchanged. The temporary stream is flushed and closed when the
    // statement ends.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(Generator, WritesExactlyTheAssetsAndTheSameBytesEveryRun) {
    // A second, independent run whose output must match the shared one byte for byte.
    ScratchDir second("second");
    ASSERT_EQ(runGenerator({second.path().string()}), 0);
    std::vector<std::string> expected = assetFiles();
    // Sorted because filesUnder returns sorted paths and the two lists are compared for equality.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesUnder(generatedAssets()), expected);
    EXPECT_EQ(filesUnder(second.path()), expected);
    for (const std::string& file : assetFiles()) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t> first = readFile(generatedAssets() / file);
        // Rules out two empty files passing as equal.
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == readFile(second.path() / file));
    }
}

// A user's own photo and music survive --keep; the missing defaults are filled in.
// Without --keep every file is the default again.
TEST(Generator, KeepLeavesExistingFilesAlone) {
    ScratchDir dir("keep");
    fs::create_directories(dir.path() / "textures");
    const std::string own[] = {"velorine.it", "textures/5.jpg"};
    // The user's files hold text no generator writes, so the test can tell them apart from the
    // defaults.
    for (const std::string& file : own) writeText(dir.path() / file, "the user's own " + file);

    ASSERT_EQ(runGenerator({"--keep", dir.path().string()}), 0);
    for (const std::string& file : own) EXPECT_EQ(readText(dir.path() / file), "the user's own " + file);
    for (const std::string& file : assetFiles()) {
        // Every file except the user's two must be the generated default.
        if (file == own[0] || file == own[1]) continue;
        EXPECT_TRUE(readFile(dir.path() / file) == readFile(generatedAssets() / file)) << file;
    }

    // A second run without --keep overwrites the user's files with the defaults.
    ASSERT_EQ(runGenerator({dir.path().string()}), 0);
    for (const std::string& file : own) EXPECT_TRUE(readFile(dir.path() / file) == readFile(generatedAssets() / file)) << file;
}

TEST(Generator, RefusesBadArgumentsAndUnwritablePlaces) {
    ScratchDir dir("bad");
    const fs::path blocker = dir.path() / "a-file";
    writeText(blocker, "not a folder");
    // Status 2 is expected for usage errors: no folder, --keep alone, an unknown option, two
    // folders, or an empty path. Status 1 is expected when the folder cannot be made, because its
    // parent is a regular file.
    const struct { std::vector<std::string> arguments; int status; } cases[] = {
        {{}, 2},
        {{"--keep"}, 2},
        {{"--force", dir.path().string()}, 2},
        {{dir.path().string(), dir.path().string()}, 2},
        {{""}, 2},
        {{(blocker / "out").string()}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        EXPECT_EQ(runGenerator(c.arguments), c.status);
    }
    // The refused run must not have replaced or changed the file that blocked it.
    EXPECT_EQ(readText(blocker), "not a folder");
}

// A texture that cannot be written (its name taken by a folder) fails the run, the
// other files are still written, and no partial file is left behind.
TEST(Generator, OneUnwritableFileFailsTheRunButNotTheOthers) {
    ScratchDir dir("blocked");
    // A folder already named 3.jpg stops that one texture from being written.
    fs::create_directories(dir.path() / "textures" / "3.jpg");
    EXPECT_EQ(runGenerator({dir.path().string()}), 1);
    EXPECT_TRUE(fs::is_directory(dir.path() / "textures" / "3.jpg"));
    EXPECT_TRUE(readFile(dir.path() / "textures" / "4.jpg") == readFile(generatedAssets() / "textures" / "4.jpg"));
    // No temporary 3.jpg.part may remain after the failed write.
    EXPECT_FALSE(fs::exists(dir.path() / "textures" / "3.jpg.part"));
}

}  // namespace
