/*
 * Tests ChosenGreetingTexts, which takes the greeting pages from a file path or falls back to the
 * built-in greetingTexts. Each test gets a fresh temporary folder, writes greetings.txt there or
 * leaves it out, then builds the object and checks fileFound, fromFile, messages and each page. A
 * missing file gives the built-ins with no message. A good file gives its own pages. A file with
 * the wrong page count still gives its own pages, cut or padded with empty ones. A folder, a FIFO
 * or an oversized file gives one message and the built-in pages.
 */
#include "show/chosen_greeting_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every line measures zero wide with nothing missing, so only file-level problems can reach the
// messages.
LineMeasure noWidth(std::string_view, PageEncoding) { return {}; }

// Each test gets its own empty folder under /tmp, removed with all its contents after the test.
struct ScratchDir : ::testing::Test {
    std::string dir;
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the array must be writable; afterwards it
        // holds the real folder name.
        char pattern[] = "/tmp/chosen_texts_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // The path is single-quoted for the shell, and the result is discarded so that a failed
    // cleanup does not fail the test.
    void TearDown() override { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
    // Always the same greetings.txt, truncated and rewritten, so each loop case replaces the one
    // before.
    std::string write(const std::string& text) {
        const std::string path = dir + "/greetings.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// Each page body is one letter and its newline, so page(i) must give exactly that string.
const char* const fivePages = "=== page 0\nA\n=== page 1\nB\n=== page 2\nC\n=== page 3\nD\n=== page 4\nE\n";

TEST_F(ScratchDir, WithoutTheFileTheBuiltInTextsThemselves) {
    const ChosenGreetingTexts texts((dir + "/greetings.txt").c_str(), noWidth);
    EXPECT_FALSE(texts.fileFound());
    EXPECT_FALSE(texts.fromFile());
    EXPECT_TRUE(texts.messages().empty());
    // EXPECT_EQ on two const char* compares pointers, so the built-in arrays themselves must be
    // handed out, not copies.
    for (int i = 0; i < greetingPageCount; ++i) EXPECT_EQ(texts.page(i), greetingTexts[i]);
}

TEST_F(ScratchDir, AUsableFileGivesItsPages) {
    const std::string path = write(fivePages);
    const ChosenGreetingTexts texts(path.c_str(), noWidth);
    EXPECT_TRUE(texts.fromFile());
    EXPECT_TRUE(texts.messages().empty());
    EXPECT_STREQ(texts.page(0), "A\n");
    EXPECT_STREQ(texts.page(4), "E\n");
}

TEST_F(ScratchDir, AFileWithProblemsStillGivesItsOwnPages) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> pages;  // what page(0) ... page(4) give
        std::string message;             // after "PATH"
    };
    // Each case expects one page-count message after the path, and every page reported as
    // windows1251, empty pages included.
    const Case cases[] = {
        {"a sixth page", std::string(fivePages) + "=== page 5\nF\n", {"A\n", "B\n", "C\n", "D\n", "E\n"},
         ": 6 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""},
        {"two pages: the others empty", "=== page 0\nA\n=== page 1\nB\n", {"A\n", "B\n", "", "", ""},
         ": 2 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""},
        {"no page at all", "only a note\n", {"", "", "", "", ""},
         ": 0 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write(c.file);
        const ChosenGreetingTexts texts(path.c_str(), noWidth);
        EXPECT_TRUE(texts.fileFound());
        EXPECT_TRUE(texts.fromFile());
        EXPECT_EQ(texts.messages(), std::vector<std::string>{path + c.message});
        for (int i = 0; i < greetingPageCount; ++i) {
            EXPECT_STREQ(texts.page(i), c.pages[size_t(i)].c_str()) << "page " << i;
            EXPECT_EQ(texts.encoding(i), PageEncoding::windows1251);
        }
    }
}

TEST_F(ScratchDir, AFolderAFifoOrAHugeFileIsOneMessage) {
    const std::string path = dir + "/greetings.txt";
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    const ChosenGreetingTexts folder(path.c_str(), noWidth);
    EXPECT_EQ(folder.messages(), std::vector<std::string>{path + ": not a regular file"});
    // Nothing of the giver's to show: the built-in pages.
    EXPECT_FALSE(folder.fromFile());
    ASSERT_EQ(rmdir(path.c_str()), 0);

    // A FIFO without a writer would hold a plain open for ever.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    const ChosenGreetingTexts fifo(path.c_str(), noWidth);
    EXPECT_EQ(fifo.messages(), std::vector<std::string>{path + ": not a regular file"});
    EXPECT_EQ(fifo.page(0), greetingTexts[0]);
    ASSERT_EQ(unlink(path.c_str()), 0);

    // The good pages plus greetingsFileLimit more bytes push the file past the limit, so its size
    // alone refuses it.
    write(std::string(fivePages) + std::string(greetingsFileLimit, 'x'));
    const ChosenGreetingTexts huge(path.c_str(), noWidth);
    EXPECT_EQ(huge.messages(),
              std::vector<std::string>{path + ": larger than 1 MB; five pages of text are a few kilobytes"});
    // Again a pointer comparison: the refused file leaves the built-in page itself in place.
    EXPECT_EQ(huge.page(1), greetingTexts[1]);
}

}  // namespace
