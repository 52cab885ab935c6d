/*
 * Checks the show's photos, note masks and notes by decoding each with the show's own JpegLoader,
 * giving one finding per file. A photo is tested in turn for loading, with a HEIC look-alike named
 * when it fails, then for a 4:3 shape, then for being far larger than needed. The first failing
 * test decides its finding. Masks are loaded first and kept, so each note can be compared with its
 * group's mask.
 */
#include "check/picture_check.h"

#include "check/heic_photo.h"
#include "imaging/jpeg_loader.h"
#include "show/data/asset_tables.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Any channel pair differing by more than 16 marks a colour pixel. For example, (120, 130, 115) is
// grey, but (120, 140, 115) is not, because red and green differ by 20.
constexpr int greyNoise = 16;                 // per channel, what JPEG colour noise gives a grey picture
// 640 x 480 gives 1.333 x 3/4 = 1.0, a miss of 0. 1920 x 1080 gives 1.778 x 3/4 = 1.333, a miss of
// 0.333, far outside 0.02.
constexpr double aspectTolerance = 0.02;      // share of 4:3 a photo's shape may miss by
constexpr int32_t plentyWide = 2048;          // twice the show's width: more only slows the start
constexpr int32_t plentyHigh = 1536;
// 4 MiB is 4194304 bytes.
constexpr long long plentyBytes = 4LL << 20;  // a 2048 x 1536 photo is well below this

using Values = std::map<std::string, std::string>;

// A picture's path and size as a finding's values.
Values pathAndSize(const char* path, int32_t width, int32_t height)
{
    return {{"path", path}, {"width", std::to_string(width)}, {"height", std::to_string(height)}};
}

long long fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, so tellg is the file's size. A file that cannot be opened gives -1, which
    // never exceeds plentyBytes.
    return in ? static_cast<long long>(in.tellg()) : -1;
}

Values loadFailure(const JpegLoader& loader, const char* path)
{
    return {{"path", path}, {"reason", loader.lastError()}};
}

}  // namespace

bool isGrey(const Image& image)
{
    const long long count = static_cast<long long>(image.width) * image.height;
    for (long long i = 0; i < count; ++i) {
        const uint32_t p = image.pixels[i];
        // The low byte is taken as red, then green and blue. The top byte is not looked at.
        const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        if (std::abs(r - g) > greyNoise || std::abs(g - b) > greyNoise || std::abs(r - b) > greyNoise)
            return false;
    }
    return true;
}

void checkPhotos(CheckReport& report, const BroughtPhoto* brought)
{
    JpegLoader loader;
    for (int32_t k = 0; k < photoCardCount; ++k) {
        const char* path = photoPaths[k];
        const FindingItem item{"photo", k + 1};
        Image photo;
        // A HEIC file is looked for only when the load fails, so a readable JPEG beside a HEIC
        // photo gives no HEIC finding.
        if (!loader.load(path, photo)) {
            const std::string heic = heicPhotoFor(path);
            if (!heic.empty())
                report.problem(item, "photo-heic", {{"heic", heic}, {"path", path}});
            else
                report.problem(item, "photo-unloaded", loadFailure(loader, path));
            continue;
        }
        // Judged by the file's own size (the loader scales a large picture down), or by
        // the size the photo was brought at when this file is a smaller copy of it.
        const bool copy = brought && brought[k].width > 0;
        const int32_t width = copy ? brought[k].width : loader.sourceWidth();
        const int32_t height = copy ? brought[k].height : loader.sourceHeight();
        Values values = pathAndSize(path, width, height);
        const double aspect = double(width) / height;
        // The shape test comes before the size test, so a photo that is both off 4:3 and too large
        // gets only the 4:3 problem.
        if (std::abs(aspect * 3.0 / 4.0 - 1.0) > aspectTolerance) {
            report.problem(item, "photo-not-4-3", std::move(values));
            continue;
        }
        const long long bytes = copy ? brought[k].bytes : fileBytes(path);
        if (width > plentyWide || height > plentyHigh || bytes > plentyBytes) {
            // bytes >> 10 gives whole kibibytes: 5000000 bytes gives 4882.
            values["kilobytes"] = std::to_string(bytes >> 10);
            report.note(item, "photo-too-large", std::move(values));
            continue;
        }
        report.ok(item, "photo-ok", std::move(values));
    }
}

void checkNotes(CheckReport& report)
{
    JpegLoader loader;
    // The count is taken from the table itself, so the arrays below always match it.
    constexpr int32_t maskCount = int32_t(sizeof noteMaskPaths / sizeof noteMaskPaths[0]);
    Image masks[maskCount];
    bool maskLoaded[maskCount] = {};
    for (int32_t m = 0; m < maskCount; ++m) {
        const char* path = noteMaskPaths[m];
        const FindingItem item{"mask", m + 1};
        maskLoaded[m] = loader.load(path, masks[m]);
        if (!maskLoaded[m])
            report.problem(item, "mask-unloaded", loadFailure(loader, path));
        else if (!isGrey(masks[m]))
            report.problem(item, "mask-not-grey", {{"path", path}});
        else
            report.ok(item, "mask-ok", pathAndSize(path, masks[m].width, masks[m].height));
    }
    for (int32_t i = 0; i < noteCount; ++i) {
        const char* path = notePaths[i];
        // Notes come in fours per mask: notes 0 to 3 use mask 0, and notes 4 to 7 use mask 1.
        const Image& mask = masks[i / 4];
        const FindingItem item{"note", i + 1};
        Image note;
        if (!loader.load(path, note)) {
            report.problem(item, "note-unloaded", loadFailure(loader, path));
            continue;
        }
        Values values = pathAndSize(path, note.width, note.height);
        // A mask that failed to load already has its own problem, so its notes are judged only on
        // whether they load.
        if (maskLoaded[i / 4] && (note.width != mask.width || note.height != mask.height)) {
            values["mask"] = noteMaskPaths[i / 4];
            values["maskWidth"] = std::to_string(mask.width);
            values["maskHeight"] = std::to_string(mask.height);
            report.problem(item, "note-mask-size", std::move(values));
            continue;
        }
        report.ok(item, "note-ok", std::move(values));
    }
}
