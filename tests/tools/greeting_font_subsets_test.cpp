// The fonts a package carries for its greeting: each fallback font the pages draw with,
// cut to their characters, still drawing them, and far smaller than the font it came from.
#include "imaging/font_face.h"
#include "tools/fonts/greeting_font_subsets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

long sizeOf(const std::string& path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 ? long(s.st_size) : -1;
}

TEST(GreetingFontSubsets, EachFallbackFontCutToThePagesCharacters)
{
    char folderTemplate[] = "/tmp/greeting-fonts-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    // Russian (the page font's own), Chinese "生日" and the birthday cake.
    const std::vector<std::string> pages = {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe7\x94\x9f\xe6\x97\xa5\n",
                                            "\xf0\x9f\x8e\x82\n"};
    std::vector<FontSubset> written;
    std::string error;
    ASSERT_TRUE(writeGreetingFontSubsets(pages, folder, written, error)) << error;
    ASSERT_EQ(written.size(), 2u);  // the page font ships whole, not here
    struct Expect {
        char32_t used;
        char32_t unused;
        bool colour;  // the emoji font keeps its PNG pictures
    };
    const Expect expect[] = {{U'\u751F', U'\u754C', false}, {U'\U0001F382', U'\U0001F381', true}};
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i].file);
        const std::string path = folder + "/" + written[i].file;
        EXPECT_EQ(sizeOf(path), written[i].bytes);
        EXPECT_LT(written[i].bytes * 50, sizeOf(written[i].source));
        FontFace face(path, 0, 24);
        ASSERT_TRUE(face.ok());
        EXPECT_NE(face.glyphIndex(expect[i].used), 0u);
        EXPECT_EQ(face.glyphIndex(expect[i].unused), 0u);
        GlyphBitmap glyph;
        EXPECT_TRUE(face.renderGlyph(face.glyphIndex(expect[i].used), glyph));
        EXPECT_EQ(glyph.colour, expect[i].colour);
        std::remove(path.c_str());
    }
    rmdir(folder.c_str());
}

}  // namespace
