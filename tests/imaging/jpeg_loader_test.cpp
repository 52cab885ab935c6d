/*
 * Tests JpegLoader against plain libjpeg decodes of fixtures made on the spot, and tests
 * Image::applyMask. The heap namespace, together with __wrap_malloc and __wrap_free, records
 * allocations that pass through the wrapped symbols. This lets a test bound the largest request,
 * refuse requests from a given size up, and check that a block was freed. The state is global, so
 * each test that reads it calls heap::reset before the load and again afterwards. Files gives
 * every test its own temporary directory and removes what was made there. Failure cases also
 * compare open descriptors and captured stderr before and after a load.
 */
#include "imaging/jpeg_loader.h"
#include "tests/imaging/jpeg_fixtures.h"
#include "tests/imaging/test_images.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

// This executable links with --wrap=malloc,--wrap=free: the loader's own heap traffic
// passes through here, so a test can see the largest request, fail large requests, and
// see which blocks were released.
namespace heap {
// This is the largest size requested since the last reset, including requests that were refused.
size_t largestRequest = 0;
// At SIZE_MAX, only a request of exactly SIZE_MAX bytes is refused.
size_t failFrom = SIZE_MAX;
// Only the first 64 frees after a reset are recorded. Later frees still release memory but are not
// listed.
void* freed[64];
int freedCount = 0;

void reset()
{
    largestRequest = 0;
    failFrom = SIZE_MAX;
    // Only the count is cleared. Old entries beyond it are ignored by wasFreed.
    freedCount = 0;
}

bool wasFreed(const void* block)
{
    // The search range is capped at 64 because freedCount never goes above it.
    return std::find(freed, freed + std::min(freedCount, 64), block) != freed + std::min(freedCount, 64);
}
}  // namespace heap

extern "C" void* __real_malloc(size_t size);
extern "C" void __real_free(void* block);

extern "C" void* __wrap_malloc(size_t size)
{
    // The size is recorded before the refusal check, so a refused request still counts as the
    // largest.
    heap::largestRequest = std::max(heap::largestRequest, size);
    if (size >= heap::failFrom)
        return nullptr;
    return __real_malloc(size);
}

extern "C" void __wrap_free(void* block)
{
    // Null frees are not recorded.
    if (block && heap::freedCount < 64)
        heap::freed[heap::freedCount++] = block;
    __real_free(block);
}

namespace {

class Files {
public:
    Files()
    {
        char pattern[] = "/tmp/jpeg_loader_test.XXXXXX";
        // mkdtemp fills in the XXXXXX of the local array. The resulting name is copied into dir.
        dir = mkdtemp(pattern);
    }
    ~Files()
    {
        // unlink fails on a directory, and in that case rmdir removes it. Special paths sit at the
        // front of the list, so they are removed first.
        for (const std::string& path : made)
            if (unlink(path.c_str()) != 0)
                rmdir(path.c_str());
        // The temporary directory is removed last, once it is empty.
        rmdir(dir.c_str());
    }
    std::string put(const std::string& name, const Bytes& bytes)
    {
        const std::string path = dir + "/" + name;
        writeFile(path, bytes);
        // Putting the same name twice overwrites the file and lists the path twice. The second
        // removal then simply fails.
        made.push_back(path);
        return path;
    }
    std::string missing() const { return dir + "/missing.jpg"; }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // The path of a directory, FIFO or symlink that the test makes; removed before the files.
    std::string special(const std::string& name)
    {
        made.insert(made.begin(), path(name));
        return path(name);
    }

private:
    std::string dir;
    std::vector<std::string> made;
};

// The count includes the . and .. entries and opendir's own descriptor. These extras are the same
// on every call, so comparing two counts shows leaked descriptors.
int openFileCount()
{
    int count = 0;
    if (DIR* fds = opendir("/proc/self/fd")) {
        while (readdir(fds))
            ++count;
        closedir(fds);
    }
    return count;
}

Bytes colourJpeg(int width, int height, uint32_t seed = 1, bool progressive = false)
{
    // Quality stays at 95 and chroma subsampling stays on, since the later fields are left at
    // their defaults.
    return encodeJpeg({width, height, JCS_RGB, photoSamples(width, height, 3, seed), progressive});
}

Bytes greyJpeg(int width, int height, bool progressive = false)
{
    return encodeJpeg({width, height, JCS_GRAYSCALE, photoSamples(width, height, 1, 2), progressive});
}

std::string stderrOf(const std::function<void()>& action)
{
    // stderr is redirected while the action runs, and its output is returned as a string.
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

// Expected RGBA pixels of a plain decode: alpha 255, grey spread to R, G and B.
std::vector<uint32_t> rgbaOf(const PlainDecode& decoded)
{
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < size_t(decoded.width) * size_t(decoded.height); ++i) {
        const uint8_t* s = decoded.samples.data() + i * size_t(decoded.components);
        const uint32_t r = s[0], g = decoded.components == 3 ? s[1] : s[0], b = decoded.components == 3 ? s[2] : s[0];
        // R goes in the low byte and alpha in the high byte. For example, opaque pure red is
        // 0xFF0000FF.
        pixels.push_back(r | g << 8 | b << 16 | 0xFFu << 24);
    }
    return pixels;
}

TEST(JpegLoader, DecodesLikePlainLibjpegAsRgbaTopRowFirst)
{
    Files files;
    // Six distinct colours, so that any row, column or channel mix-up shows.
    const std::vector<uint8_t> sixColours = {250, 10, 10, 10, 250, 10, 10, 10, 250,
                                             250, 250, 10, 10, 250, 250, 128, 64, 32};
    const struct {
        const char* name;
        Bytes jpeg;
    } cases[] = {
        {"colour 3 x 2", encodeJpeg({3, 2, JCS_RGB, sixColours, false, 100, false})},
        {"grey 5 x 3", greyJpeg(5, 3)},
        {"progressive colour 37 x 21", colourJpeg(37, 21, 3, true)},
        {"grey 640 x 8", greyJpeg(640, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlainDecode plain = plainDecode(c.jpeg);
        Image image;
        // Every case writes to the same file name, overwriting the previous case's file.
        ASSERT_TRUE(JpegLoader().load(files.put("picture.jpg", c.jpeg).c_str(), image));
        EXPECT_EQ(image.width, plain.width);
        EXPECT_EQ(image.height, plain.height);
        // Exact equality means the loader must decode with libjpeg's default settings, just as
        // plainDecode does.
        EXPECT_TRUE(pixelsOf(image) == rgbaOf(plain));
        // For grey input, every pixel must have equal R, G and B.
        if (plain.components == 1) {
            for (uint32_t p : pixelsOf(image))
                ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF));
        }
    }
    // The 3 x 2 picture: bytes R, G, B, A in memory, top-left first, near the colours given.
    Image image;
    ASSERT_TRUE(JpegLoader().load(files.put("six.jpg", cases[0].jpeg).c_str(), image));
    // The byte view checks memory order, which must be R, G, B, A for the top-left pixel first.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.pixels);
    for (size_t i = 0; i < 6; ++i) {
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(bytes[4 * i + c], sixColours[3 * i + c], 8) << "pixel " << i << " channel " << c;
        EXPECT_EQ(bytes[4 * i + 3], 255);
    }
}

TEST(JpegLoader, FailuresLeaveTheImageAsItWasCloseTheFileAndSayWhyQuietly)
{
    Files files;
    // This 8 x 8 file is the base for the edited headers and the truncated header case.
    const Bytes small = greyJpeg(8, 8);
    const Bytes progressive = greyJpeg(16, 16, true);
    // The progressive file's own scan count is needed so that the repeated copies bring the total
    // to exactly 1001.
    const int progressiveScans = scanCount(progressive);
    const std::string directory = files.special("folder.jpg");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    const std::string fifo = files.special("fifo.jpg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: an open that waits would hang here
    const std::string linkToDirectory = files.special("link.jpg");
    ASSERT_EQ(symlink(directory.c_str(), linkToDirectory.c_str()), 0);
    // A largestAllowed of 0 means a path refused before reading must not allocate through the
    // wrapped malloc at all. The size limits require refusal from the header alone, under 1 MiB.
    // In "pixel buffer refused", failFrom is 8 * 8 * 4 = 256, exactly the RGBA buffer for an 8 x 8
    // picture. The text case expects the first two bytes in hex.
    const struct {
        const char* name;
        std::string path;
        size_t failFrom;        // loader allocations of this many bytes or more fail
        const char* reason;     // lastError starts with this
        size_t largestAllowed;  // bytes the loader may ask for at most
    } cases[] = {
        {"missing file", files.missing(), SIZE_MAX, "no such file", 0},
        {"missing directory", files.path("nowhere/1.jpg"), SIZE_MAX, "no such file", 0},
        {"directory", directory, SIZE_MAX, "not a regular file", 0},
        {"FIFO", fifo, SIZE_MAX, "not a regular file", 0},
        {"symlink to a directory", linkToDirectory, SIZE_MAX, "not a regular file", 0},
        {"device", "/dev/null", SIZE_MAX, "not a regular file", 0},
        {"text named .jpg", files.put("text.jpg", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}), SIZE_MAX,
         "not a JPEG file: starts with 0x68 0x65", SIZE_MAX},
        {"empty file", files.put("empty.jpg", Bytes{}), SIZE_MAX, "empty input file", SIZE_MAX},
        {"CMYK", files.put("cmyk.jpg", encodeJpeg({4, 4, JCS_CMYK, std::vector<uint8_t>(64, 90)})), SIZE_MAX,
         "CMYK colour is not supported", 1 << 20},
        {"65500 x 65500 header", files.put("huge.jpg", withFrameSize(small, 65500, 65500)), SIZE_MAX,
         "65500 x 65500 is larger than the show can use", 1 << 20},
        {"16385 wide", files.put("wide.jpg", withFrameSize(small, 16385, 8)), SIZE_MAX,
         "16385 x 8 is larger than the show can use", 1 << 20},
        {"16385 high", files.put("high.jpg", withFrameSize(small, 8, 16385)), SIZE_MAX,
         "8 x 16385 is larger than the show can use", 1 << 20},
        {"progressive 16384 x 16384: 512 MiB of coefficients",
         files.put("deep.jpg", withFrameSize(progressive, 16384, 16384)), SIZE_MAX,
         "16384 x 16384 is larger than the show can use in a progressive file", 1 << 20},
        {"1001 scans", files.put("scans.jpg", withRepeatedLastScan(progressive, 1001 - progressiveScans)), SIZE_MAX,
         "progressive JPEG has more than 1000 scans", SIZE_MAX},
        {"header only", files.put("header.jpg", Bytes(small.begin(), small.begin() + 200)), SIZE_MAX,
         "invalid JPEG file structure: missing SOS marker", SIZE_MAX},
        {"pixel buffer refused", files.put("pixels.jpg", small), 8 * 8 * 4, "no memory for 8 x 8 pixels", SIZE_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        // The image is preset to a known 2 x 3 picture, so any change made by a failed load shows
        // up.
        fillImage(image, 2, 3, 0x11223344u);
        const uint32_t* block = image.pixels;
        const int fdsBefore = openFileCount();
        bool loaded = true;
        JpegLoader loader;
        heap::reset();
        // failFrom is set after the reset because reset restores SIZE_MAX.
        heap::failFrom = c.failFrom;
        const std::string message = stderrOf([&] { loaded = loader.load(c.path.c_str(), image); });
        // The value is read before the reset clears it.
        const size_t largest = heap::largestRequest;
        heap::reset();
        EXPECT_FALSE(loaded);
        // The pixel block must stay the same allocation, not merely hold the same values.
        EXPECT_EQ(image.pixels, block);
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 3);
        EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>(6, 0x11223344u));
        EXPECT_EQ(openFileCount(), fdsBefore);
        // libjpeg's default warning and error output goes to stderr, so this checks that the
        // loader keeps it quiet.
        EXPECT_EQ(message, "");
        // rfind with position 0 only matches at the start, so this is a prefix test.
        EXPECT_EQ(std::string(loader.lastError()).rfind(c.reason, 0), 0u) << loader.lastError();
        // The reason must not repeat the file's path.
        EXPECT_EQ(std::string(loader.lastError()).find(c.path), std::string::npos);
        EXPECT_LE(largest, c.largestAllowed);
    }
}

TEST(JpegLoader, TheReasonLastsUntilTheNextLoadWhichWorksNormally)
{
    Files files;
    const std::string text = files.put("notes.jpg", Bytes{'t', 'e', 'x', 't', '\n'});
    const std::string picture = files.put("picture.jpg", colourJpeg(4, 4));
    JpegLoader loader;
    Image image;
    EXPECT_STREQ(loader.lastError(), "");
    EXPECT_FALSE(loader.load(files.missing().c_str(), image));
    // A missing file gives exactly the loader's published reason, missingFileReason().
    EXPECT_STREQ(loader.lastError(), JpegLoader::missingFileReason());
    EXPECT_FALSE(loader.load(text.c_str(), image));
    // The reason quotes the file's first two bytes in hex.
    EXPECT_STREQ(loader.lastError(), "not a JPEG file: starts with 0x74 0x65");
    EXPECT_TRUE(loader.load(picture.c_str(), image));
    // A successful load clears the previous reason.
    EXPECT_STREQ(loader.lastError(), "");
    EXPECT_EQ(image.width, 4);
}

TEST(JpegLoader, DamagedButDecodableFilesStillLoad)
{
    Files files;
    const Bytes photo = colourJpeg(64, 48);
    const Bytes progressive = greyJpeg(16, 16, true);
    const struct {
        const char* name;
        Bytes jpeg;
        int width, height;
    } cases[] = {
        // The library completes a picture whose data ends early, and only warns.
        {"data cut short", Bytes(photo.begin(), photo.begin() + long(photo.size() * 2 / 3)), 64, 48},
        {"1000 scans", withRepeatedLastScan(progressive, 1000 - scanCount(progressive)), 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        bool loaded = false;
        JpegLoader loader;
        // Damaged files that still decode must produce no warning text on stderr.
        EXPECT_EQ(stderrOf([&] { loaded = loader.load(files.put("damaged.jpg", c.jpeg).c_str(), image); }), "");
        EXPECT_TRUE(loaded);
        EXPECT_STREQ(loader.lastError(), "");
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
}

TEST(JpegLoader, ASecondLoadReleasesTheFirstBuffer)
{
    Files files;
    JpegLoader loader;
    Image image;
    ASSERT_TRUE(loader.load(files.put("a.jpg", colourJpeg(8, 8)).c_str(), image));
    const uint32_t* first = image.pixels;
    // The reset comes after the first load, so the freed list only holds frees from the second
    // load. The first buffer must be among its first 64 frees.
    heap::reset();
    ASSERT_TRUE(loader.load(files.put("b.jpg", greyJpeg(16, 4)).c_str(), image));
    EXPECT_TRUE(heap::wasFreed(first));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 4);
    heap::reset();
}

TEST(ImageMask, MeanOfTheMaskColourBecomesAlpha)
{
    const struct {
        uint32_t mask;  // bytes R, G, B, A
        uint8_t alpha;
    } cases[] = {
        {0x00FEFFFFu, 254}, {0xFF000101u, 0}, {0x00FFFFFFu, 255}, {0xFF000000u, 0}, {0x7F102030u, 32},
    };
    for (const auto& c : cases) {
        Image image, mask;
        fillImage(image, 3, 2, 0xFF8040C0u);
        fillImage(mask, 3, 2, c.mask);
        image.applyMask(mask);
        for (uint32_t p : pixelsOf(image))
            EXPECT_EQ(p, 0x008040C0u | uint32_t(c.alpha) << 24) << std::hex << c.mask;
    }
}

TEST(ImageMask, EmptyImagesAndMasksOfAnotherSizeChangeNothing)
{
    Image empty, mask;
    fillImage(mask, 3, 2, 0);
    empty.applyMask(mask);
    // Masking an empty image must not allocate pixels for it.
    EXPECT_EQ(empty.pixels, nullptr);

    const struct {
        int32_t width, height;
    } otherSizes[] = {{2, 2}, {3, 1}, {6, 1}, {4, 2}};
    for (const auto& size : otherSizes) {
        Image image, other;
        fillImage(image, 3, 2, 0xFF123456u);
        fillImage(other, size.width, size.height, 0);
        image.applyMask(other);
        EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>(6, 0xFF123456u));
    }
}

}  // namespace

namespace {

TEST(JpegLoader, LargePicturesComeOutAtTheDecodersOwnReducedScale)
{
    Files files;
    const struct {
        const char* name;
        Bytes jpeg;
        unsigned eighths;  // the scale that fits 2048 on a side
        int width, height;
    } cases[] = {
        {"colour 4100 x 40", colourJpeg(4100, 40, 5), 3, 1538, 15},
        {"grey 24 x 2049", greyJpeg(24, 2049), 7, 21, 1793},
        {"exactly 2048 x 8", colourJpeg(2048, 8, 6), 8, 2048, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlainDecode plain = plainDecode(c.jpeg, c.eighths);
        Image image;
        JpegLoader loader;
        ASSERT_TRUE(loader.load(files.put("large.jpg", c.jpeg).c_str(), image)) << loader.lastError();
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // This checks the table's expected size against libjpeg itself, so a wrong eighths value
        // fails here.
        ASSERT_EQ(plain.width, c.width);
        EXPECT_TRUE(pixelsOf(image) == rgbaOf(plain));
    }
}

TEST(JpegLoader, AnEightThousandSquareHeaderCostsOnlyTheScaledPicture)
{
    Files files;
    // An 8 x 8 file claiming 8000 x 8000: the decoder fills in what the data lacks.
    const std::string path = files.put("8000.jpg", withFrameSize(greyJpeg(8, 8), 8000, 8000));
    Image image;
    JpegLoader loader;
    heap::reset();
    const bool loaded = loader.load(path.c_str(), image);
    const size_t largest = heap::largestRequest;
    heap::reset();
    ASSERT_TRUE(loaded) << loader.lastError();
    EXPECT_EQ(image.width, 2000);
    EXPECT_EQ(image.height, 2000);
    // The largest allocation must be the 2000 * 2000 RGBA buffer, 16,000,000 bytes, and nothing
    // sized for the full 8000 x 8000 header.
    EXPECT_EQ(largest, size_t(2000) * 2000 * 4);
}

TEST(JpegLoader, OneLoaderDecodesNoMoreThanItsBudgetOfSourcePixels)
{
    Files files;
    const std::string small = files.put("small.jpg", greyJpeg(10, 10));
    const std::string wide = files.put("wide.jpg", greyJpeg(40, 2));
    // The budget counts source pixels across every load made by this one loader.
    JpegLoader loader(250);
    Image image;
    EXPECT_TRUE(loader.load(small.c_str(), image));
    EXPECT_TRUE(loader.load(wide.c_str(), image));  // 180 of 250 spent
    // 100 pixels are spent on 10 x 10 and 80 on 40 x 2, leaving 70. Another 10 x 10 needs 100, so
    // it is refused and the image keeps the 40-wide picture.
    EXPECT_FALSE(loader.load(small.c_str(), image));
    EXPECT_STREQ(loader.lastError(), "10 x 10 is larger than what is left of the decoding budget");
    EXPECT_EQ(image.width, 40);
    // A file refused for another reason costs nothing.
    EXPECT_FALSE(loader.load(files.missing().c_str(), image));
    // 7 x 10 uses exactly the 70 pixels left, after which even a 1 x 1 picture is refused.
    EXPECT_TRUE(loader.load(files.put("last.jpg", greyJpeg(7, 10)).c_str(), image));
    EXPECT_FALSE(loader.load(files.put("one.jpg", greyJpeg(1, 1)).c_str(), image));
}

TEST(JpegLoader, EveryScanOfAProgressiveFileIsPaidFromTheBudget)
{
    Files files;
    const Bytes progressive = greyJpeg(16, 16, true);
    const std::string path = files.put("twenty.jpg", withRepeatedLastScan(progressive, 20 - scanCount(progressive)));
    const struct {
        uint64_t budget;
        bool loads;
        const char* reason;
    } cases[] = {
        {20 * 256, true, ""},
        {20 * 256 - 1, false, "the decoding budget is spent at scan 20"},
        {256, false, "the decoding budget is spent at scan 2"},
        {255, false, "16 x 16 is larger than what is left of the decoding budget"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        JpegLoader loader(c.budget);
        Image image;
        EXPECT_EQ(loader.load(path.c_str(), image), c.loads);
        EXPECT_STREQ(loader.lastError(), c.reason);
    }
}

}  // namespace
