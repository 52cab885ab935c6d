// The fallback list of the builds without fontconfig, on Linux's font files: folder
// listing, family names, coverage (colour bitmap fonts too), and the fonts that must
// answer "nothing".
#include "imaging/font_file_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(FontFileList, AnswersForTheFontsItCanDraw)
{
    char folderTemplate[] = "/tmp/font-file-list-XXXXXX";
    const std::string folder = std::string(mkdtemp(folderTemplate)) + "/";
    ASSERT_EQ(symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", (folder + "b-DejaVu.TTF").c_str()), 0);
    ASSERT_EQ(symlink("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", (folder + "a-emoji.ttf").c_str()), 0);
    std::FILE* broken = std::fopen((folder + "c-broken.otf").c_str(), "w");
    ASSERT_NE(broken, nullptr);
    std::fputs("not a font", broken);
    std::fclose(broken);
    std::fclose(std::fopen((folder + "notes.txt").c_str(), "w"));

    const std::vector<std::string> files = fontFilesIn(folder);
    ASSERT_EQ(files, (std::vector<std::string>{"a-emoji.ttf", "b-DejaVu.TTF", "c-broken.otf"}));
    FontFileList list;
    for (const std::string& name : files)
        list.add(folder + name, name == "c-broken.otf" ? "Broken" : "");
    ASSERT_EQ(list.size(), 3u);
    // PNG colour bitmaps (Noto Color Emoji): a colour font like any other.
    EXPECT_TRUE(list.has(0, U'\U0001F382'));
    EXPECT_FALSE(list.has(0, U'\u05E9'));
    EXPECT_EQ(list.font(0).file.family, "Noto Color Emoji");
    EXPECT_TRUE(list.font(0).colour);
    EXPECT_TRUE(list.has(1, U'\u05E9'));
    EXPECT_FALSE(list.has(1, U'\U0010FFFD'));
    EXPECT_EQ(list.font(1).file.family, "DejaVu Sans");
    EXPECT_FALSE(list.font(1).colour);
    EXPECT_FALSE(list.has(2, U'A'));
    EXPECT_EQ(list.font(2).file.family, "Broken");
    EXPECT_FALSE(list.has(3, U'A'));  // past the end

    for (const char* name : {"a-emoji.ttf", "b-DejaVu.TTF", "c-broken.otf", "notes.txt"})
        std::remove((folder + name).c_str());
    rmdir(folder.c_str());
}

}  // namespace
