// Test helpers around the make-assets program: a scratch folder that removes itself, a
// run of the freshly built generator, and the one shared set of generated assets.
// A generator run that fails makes the calling test fail; nothing here throws.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }
private:
    fs::path path_;
};

// Runs make-assets with `arguments` (shell-quoted here); returns its exit status, or -1.
int runGenerator(const std::vector<std::string>& arguments);

// The folder the generator wrote once for this test process (velorine.it, textures/).
const fs::path& generatedAssets();

std::vector<uint8_t> readFile(const fs::path& path);

// The sixteen texture files and the module, relative to the output folder.
const std::vector<std::string>& assetFiles();
