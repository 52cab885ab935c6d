#include "check/picture_check.h"

#include "check/heic_photo.h"
#include "imaging/jpeg_loader.h"
#include "show/data/asset_tables.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int greyNoise = 16;                 // per channel, what JPEG colour noise gives a grey picture
constexpr double aspectTolerance = 0.02;      // share of 4:3 a photo's shape may miss by
constexpr int32_t plentyWide = 2048;          // twice the show's width: more only slows the start
constexpr int32_t plentyHigh = 1536;
constexpr long long plentyBytes = 4LL << 20;  // a 2048 x 1536 photo is well below this

std::string size(const Image& image)
{
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}

std::string size(int32_t width, int32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

long long fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<long long>(in.tellg()) : -1;
}

std::string loadFailure(const JpegLoader& loader, const char* path)
{
    return std::string(path) + " cannot be loaded (" + loader.lastError() + ")";
}

}  // namespace

bool isGrey(const Image& image)
{
    const long long count = static_cast<long long>(image.width) * image.height;
    for (long long i = 0; i < count; ++i) {
        const uint32_t p = image.pixels[i];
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
        const std::string name = "photo " + std::to_string(k + 1) + ": ";
        Image photo;
        if (!loader.load(path, photo)) {
            const std::string heic = heicPhotoFor(path);
            if (!heic.empty())
                report.problem(name + heic + " is a HEIC photo; the show reads JPEG: save it as JPEG as " + path);
            else
                report.problem(name + loadFailure(loader, path) + "; its card shows another picture instead");
            continue;
        }
        // Judged by the file's own size (the loader scales a large picture down), or by
        // the size the photo was brought at when this file is a smaller copy of it.
        const bool copy = brought && brought[k].width > 0;
        const int32_t width = copy ? brought[k].width : loader.sourceWidth();
        const int32_t height = copy ? brought[k].height : loader.sourceHeight();
        const double aspect = double(width) / height;
        if (std::abs(aspect * 3.0 / 4.0 - 1.0) > aspectTolerance) {
            report.problem(name + path + " is " + size(width, height) + ", not 4:3; it is stretched on its 4:3 card");
            continue;
        }
        const long long bytes = copy ? brought[k].bytes : fileBytes(path);
        if (width > plentyWide || height > plentyHigh || bytes > plentyBytes) {
            report.note(name + path + " is " + size(width, height) + " in " + std::to_string(bytes >> 10) +
                        " KB, far larger than needed (1024 x 768 is plenty); it only makes the start slower");
            continue;
        }
        report.ok(name + path + ", " + size(width, height));
    }
}

void checkNotes(CheckReport& report)
{
    JpegLoader loader;
    constexpr int32_t maskCount = int32_t(sizeof noteMaskPaths / sizeof noteMaskPaths[0]);
    Image masks[maskCount];
    bool maskLoaded[maskCount] = {};
    for (int32_t m = 0; m < maskCount; ++m) {
        const char* path = noteMaskPaths[m];
        const std::string name = "mask " + std::to_string(m + 1) + ": ";
        maskLoaded[m] = loader.load(path, masks[m]);
        if (!maskLoaded[m])
            report.problem(name + loadFailure(loader, path) + "; its notes show as squares");
        else if (!isGrey(masks[m]))
            report.problem(name + path + " is not grey; its brightness becomes the notes' outline, so use a black "
                                         "and white picture");
        else
            report.ok(name + path + ", " + size(masks[m]) + ", grey");
    }
    for (int32_t i = 0; i < noteCount; ++i) {
        const char* path = notePaths[i];
        const Image& mask = masks[i / 4];
        const std::string name = "note " + std::to_string(i + 1) + ": ";
        Image note;
        if (!loader.load(path, note)) {
            report.problem(name + loadFailure(loader, path) + "; its sprites show another picture instead");
            continue;
        }
        if (maskLoaded[i / 4] && (note.width != mask.width || note.height != mask.height)) {
            report.problem(name + path + " is " + size(note) + " but its mask " + noteMaskPaths[i / 4] + " is " +
                           size(mask) + "; a note shows as a square unless its mask has its size");
            continue;
        }
        report.ok(name + path + ", " + size(note));
    }
}
