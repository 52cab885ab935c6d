// The generated textures, decoded by the show's own JpegLoader.
#include "imaging/image.h"
#include "imaging/jpeg_loader.h"
#include "tests/assets/generated_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Colour components of the first frame header, or 0 when there is none. The loader turns
// every file into RGBA, so the grey-or-colour choice is read from the file itself.
int componentsInFile(const std::vector<uint8_t>& jpeg) {
    // Starts past the two-byte start-of-image marker and walks marker segments. Each segment is
    // 0xFF, a marker byte, then a big-endian length that counts itself but not the marker, so the
    // next segment starts at at + 2 + length. The walk returns 0 at the first byte that is not
    // 0xFF, or when fewer than ten bytes remain.
    size_t at = 2;
    while (at + 9 < jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        const size_t length = static_cast<size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        // Start-of-frame markers are 0xC0 to 0xCF, except 0xC4, 0xC8 and 0xCC, which are other
        // segments in that range. In a frame header, the marker (2 bytes), length (2), precision
        // (1), height (2) and width (2) come before the component count, which is why it sits at
        // offset 9.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return jpeg[at + 9];
        at += 2 + length;
    }
    return 0;
}

// Byte c of a pixel, counted from the lowest. The tests read bytes 0 to 2 as colour and byte 3 as
// alpha.
uint8_t channel(uint32_t pixel, int c) { return static_cast<uint8_t>(pixel >> (8 * c)); }

// Demands exact equality of the three colour bytes in every pixel. One tinted pixel is enough to
// return false.
bool isGrey(const Image& image) {
    for (int32_t i = 0; i < image.width * image.height; ++i) {
        const uint32_t p = image.pixels[i];
        if (channel(p, 0) != channel(p, 1) || channel(p, 1) != channel(p, 2)) return false;
    }
    return true;
}

// The expected decoded size, and the component count written in the file's own frame header.
struct Expected { const char* file; int width, height, components; };
const Expected kTextures[] = {
    {"notes1_1.jpg", 128, 128, 3}, {"notes1_2.jpg", 128, 128, 3}, {"notes1_3.jpg", 128, 128, 3},
    {"notes1_4.jpg", 128, 128, 3}, {"notes1_mask.jpg", 128, 128, 1}, {"notes2_1.jpg", 128, 128, 3},
    {"notes2_mask.jpg", 128, 128, 1},
    {"1.jpg", 640, 480, 3}, {"2.jpg", 640, 480, 3}, {"3.jpg", 640, 480, 3}, {"4.jpg", 640, 480, 3},
    {"5.jpg", 640, 480, 3}, {"6.jpg", 640, 480, 3}, {"7.jpg", 640, 480, 3}, {"8.jpg", 640, 480, 3},
    {"9.jpg", 640, 480, 3}};

std::string texturePath(const char* file) { return (generatedAssets() / "textures" / file).string(); }

// Each file must decode and match its size. It must also carry the expected component count in its
// header, and decode grey exactly when that count is 1. SCOPED_TRACE names the file in any
// failure.
TEST(Textures, EveryFileDecodesWithItsSizeAndComponents) {
    JpegLoader loader;
    for (const Expected& e : kTextures) {
        SCOPED_TRACE(e.file);
        Image image;
        ASSERT_TRUE(loader.load(texturePath(e.file).c_str(), image));
        EXPECT_EQ(image.width, e.width);
        EXPECT_EQ(image.height, e.height);
        EXPECT_EQ(componentsInFile(readFile(texturePath(e.file))), e.components);
        EXPECT_EQ(isGrey(image), e.components == 1);
    }
}

// White note, black around it, soft edges; and the note takes its mask as alpha.
TEST(Textures, MasksShapeTheirNotes) {
    const std::pair<const char*, std::vector<const char*>> sets[] = {
        {"notes1_mask.jpg", {"notes1_1.jpg", "notes1_2.jpg", "notes1_3.jpg", "notes1_4.jpg"}},
        {"notes2_mask.jpg", {"notes2_1.jpg"}}};
    JpegLoader loader;
    for (const auto& set : sets) {
        SCOPED_TRACE(set.first);
        Image mask;
        ASSERT_TRUE(loader.load(texturePath(set.first).c_str(), mask));
        // The thresholds leave room for JPEG ringing: white is 250 and up, black is 5 and below,
        // and soft counts the mid-greys 41 to 214 that form the edge. For a 128 x 128 mask (area
        // 16384), this asks for over 1638 white, over 5461 black and over 100 soft pixels.
        int white = 0, black = 0, soft = 0;
        for (int32_t i = 0; i < mask.width * mask.height; ++i) {
            const int g = channel(mask.pixels[i], 0);
            white += g >= 250;
            black += g <= 5;
            soft += g > 40 && g < 215;
        }
        const int area = mask.width * mask.height;
        EXPECT_GT(white, area / 10);
        EXPECT_GT(black, area / 3);
        EXPECT_GT(soft, 100);
        EXPECT_LE(channel(mask.pixels[0], 0), 5) << "corner must be transparent";

        for (const char* note : set.second) {
            SCOPED_TRACE(note);
            Image image;
            ASSERT_TRUE(loader.load(texturePath(note).c_str(), image));
            ASSERT_EQ(image.width, mask.width);
            ASSERT_EQ(image.height, mask.height);
            // After applyMask, each note pixel's alpha byte must equal the mask's first colour
            // byte at the same index. A single mismatch leaves opaque short of area.
            image.applyMask(mask);
            int opaque = 0;
            for (int32_t i = 0; i < area; ++i) opaque += channel(image.pixels[i], 3) == channel(mask.pixels[i], 0);
            EXPECT_EQ(opaque, area);
        }
    }
}

// Four colours of one note, and nine pictures that a viewer can tell apart.
TEST(Textures, PicturesOfASetDifferFromEachOther) {
    // Every pair within a set is compared once, because b starts past a. The nine pictures
    // therefore make 36 comparisons.
    const std::vector<std::vector<const char*>> sets = {
        {"notes1_1.jpg", "notes1_2.jpg", "notes1_3.jpg", "notes1_4.jpg"},
        {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg", "9.jpg"}};
    JpegLoader loader;
    for (const auto& set : sets) {
        std::vector<Image> images(set.size());
        for (size_t i = 0; i < set.size(); ++i) ASSERT_TRUE(loader.load(texturePath(set[i]).c_str(), images[i]));
        for (size_t a = 0; a < set.size(); ++a) {
            for (size_t b = a + 1; b < set.size(); ++b) {
                SCOPED_TRACE(std::string(set[a]) + " and " + set[b]);
                // Only equal pixel counts are asserted; after that, pixels are compared by index.
                ASSERT_EQ(images[a].width * images[a].height, images[b].width * images[b].height);
                double difference = 0.0;
                for (int32_t i = 0; i < images[a].width * images[a].height; ++i)
                    for (int c = 0; c < 3; ++c)
                        difference += std::abs(channel(images[a].pixels[i], c) - channel(images[b].pixels[i], c));
                // Sums the absolute byte differences over three colour channels and divides by 3 x
                // pixels. The result is the mean difference per channel on 0..255.
                difference /= 3.0 * images[a].width * images[a].height;
                EXPECT_GT(difference, 30.0) << "mean difference per channel, 0..255";
            }
        }
    }
}

// Festive, not grey: every photo shows vivid colours of at least three different hues
// (six sectors of the colour wheel, each counted from half a percent of the picture).
TEST(Textures, PhotosAreColourful) {
    JpegLoader loader;
    for (int k = 1; k <= 9; ++k) {
        const std::string file = std::to_string(k) + ".jpg";
        SCOPED_TRACE(file);
        Image image;
        ASSERT_TRUE(loader.load(texturePath(file.c_str()).c_str(), image));
        int sectors[6] = {};
        for (int32_t i = 0; i < image.width * image.height; ++i) {
            const int r = channel(image.pixels[i], 0), g = channel(image.pixels[i], 1), b = channel(image.pixels[i], 2);
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            // Skips dark pixels (brightest channel under 160) and washed-out pixels (channels less
            // than 80 apart).
            if (hi < 160 || hi - lo < 80) continue;
            const double span = hi - lo;
            // Computes the hue in sixths of the colour wheel, from 0 to below 6. Pure red (255, 0,
            // 0) gives 0 and pure green gives 2. Magenta (255, 0, 255) takes the red branch with
            // (0 - 255) / 255 = -1, which the next line wraps to 5.
            double hue = hi == r ? (g - b) / span : hi == g ? 2.0 + (b - r) / span : 4.0 + (r - g) / span;
            if (hue < 0) hue += 6.0;
            // std::min keeps the sector index within 0..5.
            ++sectors[std::min(5, static_cast<int>(hue))];
        }
        int hues = 0;
        // A sector counts only when it covers more than half a percent of the picture. For 640 x
        // 480, that means more than 1536 pixels.
        for (int count : sectors) hues += count > image.width * image.height / 200;
        EXPECT_GE(hues, 3);
    }
}

}  // namespace
