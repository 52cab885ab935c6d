/*
 * Drives the check functions with fixed inputs and compares each finding with the exact line the
 * report keeps for it. Each case builds a fresh CheckReport, so lines() holds only that call's
 * finding. problems() counts just the lines marked as problems, and print writes every line
 * followed by a verdict.
 */
#include "check/check_report.h"
#include "check/font_check.h"
#include "check/music_check.h"
#include "check/picture_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CheckFindings, MusicLengthAgainstTheLastPage) {
    struct Case {
        bool loaded;
        double seconds;
        const char* reason;
        std::string line;
    };
    // 120.0 and 145.6 pass, but 119.4 is a problem. Seconds are rounded for display, so 145.6
    // shows as 2 min 26 s and 119.4 as 1 min 59 s. A module that did not load reports its reason
    // instead of a length.
    const Case cases[] = {
        {true, 145.6, "",
         "ok      music: m.it plays 2 min 26 s; all five pages (until 2 min 0 s) show before it ends"},
        {true, 120.0, "", "ok      music: m.it plays 2 min 0 s; all five pages (until 2 min 0 s) show before it ends"},
        {true, 119.4, "",
         "PROBLEM music: m.it plays 1 min 59 s and the show ends with it, before the last page has shown (until 2 min "
         "0 s)"},
        {false, 0.0, "m.it: unknown format",
         "PROBLEM music: m.it: unknown format; the show will run silent until Escape"},
    };
    for (const Case& c : cases) {
        CheckReport report;
        checkMusic(report, "m.it", c.loaded, c.seconds, c.reason);
        EXPECT_EQ(report.lines(), std::vector<std::string>{c.line});
        // A line starting with PROBLEM must add exactly one to problems(). rfind at position 0
        // tests for that prefix.
        EXPECT_EQ(report.problems(), c.line.rfind("PROBLEM", 0) == 0 ? 1 : 0) << c.line;
    }
}

TEST(CheckFindings, PageFontMustBeTheDesignedFace) {
    struct Case {
        FontFile font;
        std::string line;
    };
    // The family name decides the finding. PT Sans is accepted, any other family is named in the
    // problem, and an empty path means no font was found.
    const Case cases[] = {
        {{"/f/PTS55F.ttf", 0, "PT Sans"}, "ok      font: PT Sans, the face the pages are laid out for"},
        {{"/f/DejaVuSans.ttf", 0, "DejaVu Sans"},
         "PROBLEM font: the pages will use DejaVu Sans, not PT Sans, the face they are laid out for; lines may be too "
         "wide (apt-get install fonts-paratype)"},
        {{"", 0, ""}, "PROBLEM font: no font found; the pages will show no text (apt-get install fonts-paratype)"},
    };
    for (const Case& c : cases) {
        CheckReport report;
        checkPageFont(report, c.font);
        EXPECT_EQ(report.lines(), std::vector<std::string>{c.line});
    }
}

TEST(CheckFindings, GreyAllowsJpegNoiseOnly) {
    // Packs red into the lowest byte and opaque alpha into the highest byte.
    const auto pixel = [](int r, int g, int b) { return uint32_t(r | g << 8 | b << 16 | 0xFFu << 24); };
    struct Case {
        uint32_t second;
        bool grey;
    };
    // The first pixel stays (10, 10, 10) and only the second varies. Channels 16 apart still count
    // as grey; channels 17 apart do not.
    const Case cases[] = {{pixel(200, 200, 200), true}, {pixel(100, 116, 108), true}, {pixel(100, 117, 100), false},
                          {pixel(255, 0, 0), false}};
    for (const Case& c : cases) {
        Image image;
        image.install(Image::allocatePixels(2, 1), 2, 1);
        image.pixels[0] = pixel(10, 10, 10);
        image.pixels[1] = c.second;
        EXPECT_EQ(isGrey(image), c.grey) << std::hex << c.second;
    }
}

TEST(CheckFindings, VerdictCountsProblemsOnly) {
    CheckReport report;
    report.ok({"font"}, "font-designed", {{"family", "a"}});
    report.note({"texts"}, "texts-built-in-until", {{"file", "b"}});
    EXPECT_EQ(report.problems(), 0);
    report.problem({"music"}, "music-silent", {{"reason", "c"}});
    report.problem({"photo", 4}, "photo-not-4-3", {{"path", "d"}, {"width", "1"}, {"height", "1"}});
    EXPECT_EQ(report.problems(), 2);
    // Zero-filled so that whatever print writes is followed by a terminator for EXPECT_STREQ.
    // fclose flushes the stream into buffer before the check.
    char buffer[512] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    ASSERT_NE(out, nullptr);
    report.print(out);
    std::fclose(out);
    // The ok and note lines leave the count at two, and the verdict names only those two problems.
    EXPECT_STREQ(buffer,
                 "ok      font: a, the face the pages are laid out for\n"
                 "note    texts: the show plays the built-in pages until b can be read\n"
                 "PROBLEM music: c; the show will run silent until Escape\n"
                 "PROBLEM photo 4: d is 1 x 1, not 4:3; it is stretched on its 4:3 card\n"
                 "2 problems: the show will not look as designed.\n");
}

}  // namespace
