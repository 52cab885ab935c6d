// Imaging benchmarks: the glow blur against its scalar reference and a memcpy of the same
// traffic, the JPEG loader against a plain libjpeg decode of the same file, one greeting
// page split into raster and blur, and the preparation of a page of mixed scripts and
// emoji against that of the five built-in pages. Ratios are printed after the table.
#include "imaging/glow_blur.h"
#include "imaging/jpeg_loader.h"
#include "imaging/text_painter.h"
#include "show/data/greeting_texts.h"
#include "tests/imaging/blur_reference.h"
#include "tests/imaging/jpeg_fixtures.h"
#include "tests/support/offscreen_gl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Pages are square; at 4 bytes a pixel, which the memsets and the memcpy floor assume, one page is
// 1024 * 1024 * 4 = 4,194,304 bytes.
constexpr int32_t side = 1024;

// Gives the image a new side x side buffer and fills it from a generator seeded with 1, so every
// run sees the same pixels: about one in eight is 0xFF000000 and the rest are zero.
void fillPage(Image& image)
{
    image.install(Image::allocatePixels(side, side), side, side);
    std::mt19937 random(1);
    for (int64_t i = 0; i < int64_t(side) * side; ++i)
        image.pixels[i] = random() % 8 == 0 ? 0xFF000000u : 0u;
}

// Shared body of the two SIMD blur benchmarks; when the CPU lacks the kernel, the run is flagged
// as an error before the timing loop, so RatioReporter drops it and the ratios that need it are
// not printed.
void blurKernel(benchmark::State& state, GlowBlurKernel kernel)
{
    Image page;
    fillPage(page);
    if (!glowBlurKernelAvailable(kernel)) {
        state.SkipWithError("kernel not available on this CPU");
        return;
    }
    for (auto _ : state) {
        // Blurs in place, so each iteration works on the previous one's output; the arguments
        // match the scalar reference so that the two runs are comparable.
        glowBlur(page, 3.0f, 25.0f, kernel);
        // DoNotOptimize and ClobberMemory keep the writes to the page from being dropped as unused
        // between iterations.
        benchmark::DoNotOptimize(page.pixels);
        benchmark::ClobberMemory();
    }
}

void BM_Blur_Avx2(benchmark::State& state) { blurKernel(state, GlowBlurKernel::Avx2); }
void BM_Blur_Sse2(benchmark::State& state) { blurKernel(state, GlowBlurKernel::Sse2); }

void BM_Blur_ScalarReference(benchmark::State& state)
{
    Image page;
    fillPage(page);
    for (auto _ : state) {
        referenceBlur(page, 3.0f, 25.0f);
        benchmark::DoNotOptimize(page.pixels);
        benchmark::ClobberMemory();
    }
}

// Both passes move the page through a same-sized scratch: 8 MiB read, 8 MiB written.
void BM_Blur_MemcpyFloor(benchmark::State& state)
{
    // Scratch is filled only to obtain a buffer of the page's size; the first copy overwrites it.
    Image page, scratch;
    fillPage(page);
    fillPage(scratch);
    const size_t bytes = size_t(side) * side * 4;
    for (auto _ : state) {
        std::memcpy(scratch.pixels, page.pixels, bytes);
        // A barrier after each copy keeps the compiler from merging the round trip or removing it.
        benchmark::ClobberMemory();
        std::memcpy(page.pixels, scratch.pixels, bytes);
        benchmark::ClobberMemory();
    }
}

// Encodes the photo once, on the first call, as 1024 x 768 three-component samples seeded with 42;
// later calls return the cached path without encoding again.
const std::string& photoPath()
{
    static const std::string path = [] {
        const std::string file = "/tmp/imaging_bench_photo_1024x768.jpg";
        writeFile(file, encodeJpeg({1024, 768, JCS_RGB, photoSamples(1024, 768, 3, 42), false, 90}));
        return file;
    }();
    return path;
}

void BM_Jpeg_Load(benchmark::State& state)
{
    // The loader and image live outside the loop, so each iteration times only the load; a failed
    // load flags the run, which removes it from the ratios.
    JpegLoader loader;
    Image image;
    for (auto _ : state) {
        if (!loader.load(photoPath().c_str(), image))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(image.pixels);
    }
}

// The same file through libjpeg alone, every row straight into one buffer.
void BM_Jpeg_PlainLibjpegDecode(benchmark::State& state)
{
    // Allocated once for the photo's 1024 x 768 x 3 bytes, so no iteration pays for allocation.
    std::vector<uint8_t> buffer(size_t(1024) * 768 * 3);
    for (auto _ : state) {
        std::FILE* file = std::fopen(photoPath().c_str(), "rb");
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr errors{};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, file);
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        // Bytes in one decoded row, for example 1024 * 3 = 3072 for this photo.
        const size_t stride = size_t(cinfo.output_width) * size_t(cinfo.output_components);
        while (cinfo.output_scanline < cinfo.output_height) {
            // The row address is taken from output_scanline before the read, because
            // jpeg_read_scanlines advances it; row 10 starts at byte 30720.
            JSAMPROW row = buffer.data() + cinfo.output_scanline * stride;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        // The file and the decompressor are opened and torn down in every iteration, so that setup
        // is timed along with the decode.
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
    }
}

// 21 lines of greeting, 60 to 91 characters each, in Windows-1251.
const std::string& greetingText()
{
    static const std::string text = [] {
        const std::string words[] = {"\xD1", "\xE4\xED\xB8\xEC", "\xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF!",
                                     "\xC6\xE5\xEB\xE0\xE5\xEC", "\xF1\xF7\xE0\xF1\xF2\xFC\xFF,",
                                     "\xE7\xE4\xEE\xF0\xEE\xE2\xFC\xFF,", "\xEB\xFE\xE1\xE2\xE8", "\xE8",
                                     "\xF3\xE4\xE0\xF7\xE8.", "Happy", "birthday!"};
        // A fixed seed of 3 gives the same text on every run.
        std::mt19937 random(3);
        std::string all;
        for (int line = 0; line < 21; ++line) {
            // random() % 32 adds 0 to 31 to 60, which gives line lengths from 60 to 91.
            const size_t length = 60 + random() % 32;
            std::string text;
            // Words, each with a trailing space, are appended until the line is long enough;
            // substr then cuts it to the exact length, possibly mid-word. The % 11 matches the
            // eleven entries of words.
            while (text.size() < length)
                text += words[random() % 11] + " ";
            all += text.substr(0, length) + "\n";
        }
        return all;
    }();
    return text;
}

// Shared by the raster, blur and whole-page benchmarks so that all three draw at the same pen.
const Pen pagePen{8, 60};

void BM_Page_Raster(benchmark::State& state)
{
    Image page;
    fillPage(page);
    TextPainter painter;
    for (auto _ : state) {
        // The page is cleared each iteration, so every draw starts from the same empty page.
        std::memset(page.pixels, 0, size_t(side) * side * 4);
        // Two passes, tinted {0,0,0,1} and then {1,1,1,1}, make up the raster side of the share
        // ratio.
        painter.drawText(page, greetingText().c_str(), pagePen, 24, Tint{0, 0, 0, 1});
        painter.drawText(page, greetingText().c_str(), pagePen, 24, Tint{1, 1, 1, 1});
        benchmark::DoNotOptimize(page.pixels);
    }
}

void BM_Page_Blur(benchmark::State& state)
{
    Image page;
    fillPage(page);
    // Cleared and drawn once before timing, so the loop measures painter.blur alone, applied again
    // each iteration to the page it left.
    std::memset(page.pixels, 0, size_t(side) * side * 4);
    TextPainter painter;
    painter.drawText(page, greetingText().c_str(), pagePen, 24, Tint{0, 0, 0, 1});
    for (auto _ : state) {
        painter.blur(page, 3.0f, 25.0f);
        benchmark::DoNotOptimize(page.pixels);
    }
}

void BM_Page_Whole(benchmark::State& state)
{
    Image page;
    fillPage(page);
    TextPainter painter;
    for (auto _ : state) {
        // The denominator for both page share ratios.
        painter.drawGlowText(page, greetingText().c_str(), pagePen, 24);
        benchmark::DoNotOptimize(page.pixels);
    }
}

// The five built-in pages as the show prepares them: a painter of its own, so that the
// fonts are opened and the glyphs rendered within the run.
void BM_Page_BuiltInFive(benchmark::State& state)
{
    Image page;
    fillPage(page);
    for (auto _ : state) {
        TextPainter painter;
        for (int i = 0; i < greetingPageCount; ++i)
            painter.drawGlowText(page, greetingTexts[i], Pen{16, 80}, 24);
        benchmark::DoNotOptimize(page.pixels);
    }
}

// One page of 21 lines: German, Polish, Greek, Russian, Hebrew, Arabic, Hindi, Thai,
// Chinese, Japanese, Korean and emoji, shaped with its fallback fonts, as prepared.
const std::string& mixedText()
{
    static const std::string text = [] {
        const std::string lines[] = {
            "Alles Gute zum Geburtstag, J\xc3\xb6rg! Wszystkiego najlepszego, \xc5\x81ukasz!",
            "\xce\xa7\xcf\x81\xcf\x8c\xce\xbd\xce\xb9\xce\xb1 \xcf\x80\xce\xbf\xce\xbb\xce\xbb\xce\xac! "
            "\xd0\x97\xd0\xb4\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb2\xd1\x8c\xd1\x8f \xd0\xb8 \xd1\x81\xd1\x87\xd0\xb0\xd1\x81"
            "\xd1\x82\xd1\x8c\xd1\x8f! \xf0\x9f\x8e\x82\xf0\x9f\x8e\x89",
            "\xd7\x9e\xd7\x96\xd7\x9c \xd7\x98\xd7\x95\xd7\x91 \xd7\x9c\xd7\x99\xd7\x95\xd7\x9d "
            "\xd7\x94\xd7\x94\xd7\x95\xd7\x9c\xd7\x93\xd7\xaa! \xe2\x9d\xa4\xef\xb8\x8f",
            "\xd8\xb9\xd9\x8a\xd8\xaf \xd9\x85\xd9\x8a\xd9\x84\xd8\xa7\xd8\xaf \xd8\xb3\xd8\xb9\xd9\x8a\xd8\xaf "
            "\xd9\x8a\xd8\xa7 \xd8\xb5\xd8\xaf\xd9\x8a\xd9\x82\xd9\x8a \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",
            "\xe0\xa4\x9c\xe0\xa4\xa8\xe0\xa5\x8d\xe0\xa4\xae\xe0\xa4\xa6\xe0\xa4\xbf\xe0\xa4\xa8 "
            "\xe0\xa4\xae\xe0\xa5\x81\xe0\xa4\xac\xe0\xa4\xbe\xe0\xa4\xb0\xe0\xa4\x95 \xe0\xb8\xaa\xe0\xb8\xb8"
            "\xe0\xb8\x82\xe0\xb8\xaa\xe0\xb8\xb1\xe0\xb8\x99\xe0\xb8\x95\xe0\xb9\x8c\xe0\xb8\xa7\xe0\xb8\xb1"
            "\xe0\xb8\x99\xe0\xb9\x80\xe0\xb8\x81\xe0\xb8\xb4\xe0\xb8\x94",
            "\xe7\x94\x9f\xe6\x97\xa5\xe5\xbf\xab\xe4\xb9\x90\xef\xbc\x81 \xe3\x81\x8a\xe8\xaa\x95\xe7\x94\x9f"
            "\xe6\x97\xa5\xe3\x81\x8a\xe3\x82\x81\xe3\x81\xa7\xe3\x81\xa8\xe3\x81\x86 \xec\x83\x9d\xec\x9d\xbc "
            "\xec\xb6\x95\xed\x95\x98\xed\x95\xb4\xec\x9a\x94! \xf0\x9f\x87\xa9\xf0\x9f\x87\xaa "
            "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
            "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x8e\x81 "
            "and \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d, Happy birthday!",
        };
        std::string all;
        // 21 lines cycle through the seven entries, so each one appears three times.
        for (int line = 0; line < 21; ++line)
            all += lines[line % 7] + "\n";
        return all;
    }();
    return text;
}

void BM_Page_MixedScripts(benchmark::State& state)
{
    Image page;
    fillPage(page);
    for (auto _ : state) {
        // A new painter per iteration, as in BM_Page_BuiltInFive, so both sides of their ratio
        // include setting up the painter.
        TextPainter painter;
        painter.drawGlowUnicodeText(page, mixedText().c_str(), Pen{16, 80}, 24, 1008);
        benchmark::DoNotOptimize(page.pixels);
    }
}

// Every benchmark reports in milliseconds, so the stored per-iteration times share one unit.
BENCHMARK(BM_Blur_Avx2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blur_Sse2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blur_ScalarReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blur_MemcpyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg_PlainLibjpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_Raster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_Blur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_BuiltInFive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_MixedScripts)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration (ms) so that the ratios can follow the table:
// the median of the repetitions when there are several, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Records the times first and then hands the runs to the console reporter, so the table prints
    // unchanged.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Errored or skipped runs are left unrecorded, and ratio() then omits any line that
            // needs them.
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            // run_name.str() leaves out the aggregate suffix, so the median is stored under the
            // plain benchmark name and replaces any iteration run stored before it.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
                fromMedian[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !fromMedian[name]) {
                times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Call after RunSpecifiedBenchmarks; each line divides one benchmark's real and CPU times by
    // another's and prints the target text beside them.
    void printRatios() const
    {
        std::printf("\n%-40s %7s %7s\n", "ratio", "real", "cpu");
        ratio("blur: scalar reference / AVX2", "BM_Blur_ScalarReference", "BM_Blur_Avx2", "target >= 4");
        ratio("blur: scalar reference / SSE2", "BM_Blur_ScalarReference", "BM_Blur_Sse2", "target >= 4");
        ratio("blur: AVX2 / memcpy floor", "BM_Blur_Avx2", "BM_Blur_MemcpyFloor", "target <= 2.5");
        ratio("blur: SSE2 / memcpy floor", "BM_Blur_Sse2", "BM_Blur_MemcpyFloor", "target <= 3");
        ratio("jpeg: load / plain libjpeg decode", "BM_Jpeg_Load", "BM_Jpeg_PlainLibjpegDecode", "target <= 1.1");
        ratio("page: raster share of the whole", "BM_Page_Raster", "BM_Page_Whole", "");
        ratio("page: blur share of the whole", "BM_Page_Blur", "BM_Page_Whole", "");
        // With five built-in pages, 30 ms for the mixed page against 50 ms for all five gives 30 *
        // 5 / 50 = 3.0.
        ratio("page: mixed scripts / a built-in page", "BM_Page_MixedScripts", "BM_Page_BuiltInFive", "target <= 3",
              greetingPageCount);
    }

private:
    // `times`: how many of what `under` measures it does in one iteration.
    void ratio(const char* label, const std::string& over, const std::string& under, const char* target,
               int times = 1) const
    {
        // The parameter times shadows the map, hence this->times.
        const auto a = this->times.find(over), b = this->times.find(under);
        // Skipped when either side is missing, or when the divisor is zero or negative, which
        // rules out division by zero.
        if (a == this->times.end() || b == this->times.end() || b->second.real <= 0.0 || b->second.cpu <= 0.0)
            return;
        std::printf("%-40s %7.2f %7.2f   %s\n", label, a->second.real * times / b->second.real,
                    a->second.cpu * times / b->second.cpu, target);
    }

    struct Times {
        double real, cpu;
    };
    // Milliseconds per iteration, keyed by the plain run name.
    std::map<std::string, Times> times;
    // Names whose stored times came from the median aggregate.
    std::map<std::string, bool> fromMedian;
};

}  // namespace

int main(int argc, char** argv)
{
    // The text painter sets the GL colour, so the page benchmarks need a context.
    OffscreenGL gl(64, 64);
    // Runs after the GL context exists and before reading flags; unknown flags end the program
    // with 1 before any benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios print after the whole table, once every run has been recorded.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
