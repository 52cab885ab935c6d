// make-assets [--keep] OUTDIR: writes the show's default music module and textures.
// With --keep, files that already exist are left as they are (the user's own photos or
// music survive set-up). Exit status 0 on success, 1 when a file cannot be written,
// 2 on a wrong command line; every run writes the same bytes.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/make_assets/it_module_writer.h"
#include "tools/make_assets/jpeg_writer.h"
#include "tools/make_assets/notes.h"
#include "tools/make_assets/photos.h"
#include "tools/make_assets/song.h"

namespace fs = std::filesystem;

namespace {

// One quality for every picture, passed on to writeJpeg through writePicture.
constexpr int kJpegQuality = 92;

// Writes to a sibling ".part" file and renames it over `path` only after every byte is written and
// the file is closed. A failed write therefore leaves no truncated file at `path`, which a later
// --keep run would skip as existing.
bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    const std::string partial = path.string() + ".part";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    if (f == nullptr) {
        error = partial + ": cannot be opened for writing";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked too, because buffered bytes are flushed at close and that flush can fail
    // even when fwrite reported every byte.
    const bool closed = std::fclose(f) == 0;
    // Order matters: the rename is tried only when writing and closing both succeeded, and any
    // failure removes the partial file.
    if (!written || !closed || std::rename(partial.c_str(), path.string().c_str()) != 0) {
        std::remove(partial.c_str());
        error = path.string() + ": write failed";
        return false;
    }
    return true;
}

bool writePicture(const fs::path& path, const Canvas& c, std::string& error) {
    return writeJpeg(path.string(), c.bytes(), c.width(), c.height(), c.components(), kJpegQuality, error);
}

// One output file. `number` is used by Photo, Note and Mask jobs and `colour` only by Note jobs;
// other jobs leave them at 0 and black.
struct Job {
    fs::path path;
    enum Kind { Music, Photo, Note, Mask } kind;
    int number;     // photo 1..9 or note shape 1..2
    Rgb colour;     // notes only
};

// Seventeen jobs in a fixed order: the module, four colourings of note shape 1 and its mask, one
// colouring of shape 2 and its mask, then photos 1.jpg to 9.jpg.
std::vector<Job> jobs(const fs::path& out) {
    const fs::path t = out / "textures";
    std::vector<Job> list = {{out / "velorine.it", Job::Music, 0, {}}};
    const Rgb noteColours[] = {{1.0f, 0.78f, 0.15f}, {1.0f, 0.35f, 0.65f}, {0.3f, 0.8f, 1.0f}, {0.45f, 0.95f, 0.35f}};
    for (int i = 0; i < 4; ++i)
        list.push_back({t / ("notes1_" + std::to_string(i + 1) + ".jpg"), Job::Note, 1, noteColours[i]});
    list.push_back({t / "notes1_mask.jpg", Job::Mask, 1, {}});
    list.push_back({t / "notes2_1.jpg", Job::Note, 2, {1.0f, 0.55f, 0.2f}});
    list.push_back({t / "notes2_mask.jpg", Job::Mask, 2, {}});
    for (int k = 1; k <= 9; ++k) list.push_back({t / (std::to_string(k) + ".jpg"), Job::Photo, k, {}});
    return list;
}

// Each kind builds its data in memory and then hands it to one writer. The final return is reached
// only for a kind outside the enum.
bool run(const Job& job, std::string& error) {
    switch (job.kind) {
        case Job::Music: return writeBytes(job.path, writeItModule(buildSong()), error);
        case Job::Photo: return writePicture(job.path, paintPhoto(job.number), error);
        case Job::Note: return writePicture(job.path, paintNote(job.number, job.colour), error);
        case Job::Mask: return writePicture(job.path, paintNoteMask(job.number), error);
    }
    return false;
}

int usage() {
    std::fprintf(stderr, "usage: make-assets [--keep] OUTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool keep = false;
    const char* outDir = nullptr;
    // "--keep" may appear anywhere. Any other argument starting with '-', or a second directory
    // name, is a usage error with exit status 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        else if (argv[i][0] == '-' || outDir != nullptr) return usage();
        else outDir = argv[i];
    }
    if (outDir == nullptr || outDir[0] == '\0') return usage();

    const fs::path out(outDir);
    std::error_code ec;
    // This also creates OUTDIR itself, so one call prepares both levels; a directory that already
    // exists is not an error.
    fs::create_directories(out / "textures", ec);
    if (ec) {
        std::fprintf(stderr, "make-assets: %s: %s\n", (out / "textures").string().c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const Job& job : jobs(out)) {
        // With --keep, only jobs whose file already exists are skipped; the rest are still
        // written.
        if (keep && fs::exists(job.path, ec)) continue;
        std::string error;
        bool ok = false;
        // Exceptions from painting or from building the song, such as the arrangement's
        // consistency checks, become an error message for that file. The remaining jobs still run,
        // and the exit status becomes 1.
        try {
            ok = run(job, error);
        } catch (const std::exception& e) {
            error = job.path.string() + ": " + e.what();
        }
        if (!ok) {
            std::fprintf(stderr, "make-assets: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
