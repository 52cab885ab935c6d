// The shaper over a fallback list that is read again while it lives, as the maker's page
// adds fonts under fonts/: after the re-read each line must shape as a fresh shaper shapes
// it, whatever place the added font takes in the list. Built with the browser's list
// (fonts/ in the working directory) on Linux's font files.
#include "imaging/font_file_list.h"
#include "imaging/line_shaper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* hebrew = "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf";
constexpr const char* arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";

struct FontLink {
    const char* name;  // under fonts/, where the name sets the place in the list
    const char* file;
};

struct Case {
    const char* what;
    std::vector<FontLink> present;
    FontLink added;
    const char* line;
};

TEST(LineShaperReread, AfterTheListIsReadAgainALineShapesAsWithAFreshShaper)
{
    const Case cases[] = {
        {"an emoji font before the CJK font", {{"b-cjk.ttc", cjk}}, {"a-emoji.ttf", emoji},
         "\xf0\x9f\x8e\x82\xe6\x9d\x8e\xe6\x98\x8e"},
        {"a CJK font before the emoji font", {{"b-emoji.ttf", emoji}}, {"a-cjk.ttc", cjk},
         "\xe6\x9d\x8e\xe6\x98\x8e \xf0\x9f\x8e\x82"},
        {"Arabic before Hebrew", {{"b-hebrew.ttf", hebrew}}, {"a-arabic.ttf", arabic},
         "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"},
        {"an emoji font after the CJK font", {{"a-cjk.ttc", cjk}}, {"b-emoji.ttf", emoji},
         "\xf0\x9f\x8e\x82\xe6\x9d\x8e\xe6\x98\x8e"},
        {"the first fallback font", {}, {"a-hebrew.ttf", hebrew}, "Shalom \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},
    };
    char folderTemplate[] = "/tmp/shaper-reread-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    ASSERT_EQ(chdir(folder.c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::system("rm -rf fonts && mkdir fonts"), 0);
        for (const FontLink& font : c.present)
            ASSERT_EQ(symlink(font.file, (std::string("fonts/") + font.name).c_str()), 0);
        rereadFallbackFontFiles();
        LineShaper kept(24);
        // Every font of the list so far opened, and the added font's characters missing.
        EXPECT_FALSE(kept.shape(c.line).missing.empty());

        ASSERT_EQ(symlink(c.added.file, (std::string("fonts/") + c.added.name).c_str()), 0);
        rereadFallbackFontFiles();
        const ShapedLine after = kept.shape(c.line);
        LineShaper fresh(24);
        const ShapedLine expected = fresh.shape(c.line);
        EXPECT_TRUE(expected.missing.empty());
        EXPECT_EQ(after.missing, expected.missing);
        EXPECT_EQ(after.width, expected.width);
        ASSERT_EQ(after.glyphs.size(), expected.glyphs.size());
        for (size_t g = 0; g < expected.glyphs.size(); ++g) {
            EXPECT_EQ(after.glyphs[g].glyph, expected.glyphs[g].glyph) << "glyph " << g;
            EXPECT_EQ(after.glyphs[g].x, expected.glyphs[g].x) << "glyph " << g;
            EXPECT_EQ(after.glyphs[g].face->colour(), expected.glyphs[g].face->colour()) << "glyph " << g;
        }
    }
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
}

}  // namespace
