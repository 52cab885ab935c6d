// greetingPagesJson as the maker page reads it: every text back exactly as greetings.txt
// holds it (quotes, backslashes, any script), a page the file lacks as null, and the
// file's problems as findings, worded as intro-check prints them, in its order.
#include "main/greeting_pages_json.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_pages.h"
#include "show/greeting_text_file.h"
#include "tests/show/show_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes the given text as greetings.txt in the working directory, in binary so every byte (CR,
// invalid UTF-8) reaches the reader unchanged. It then parses the answer of greetingPagesJson.
// With null no file is written, so the answer is the one for a folder without greetings.txt. Each
// caller builds its ScratchAssets before calling.
nlohmann::json answerFor(const char* file)
{
    if (file)
        std::ofstream("greetings.txt", std::ios::binary) << file;
    return nlohmann::json::parse(greetingPagesJson());
}

// The expected entry for a page the file does not hold.
const nlohmann::json null = nullptr;

}  // namespace

TEST(GreetingPagesJson, PagesAndProblemsAsTheFileHoldsThem)
{
    struct Case {
        const char* name;
        // When null, answerFor writes no greetings.txt.
        const char* file;  // none when null
        // One expected entry for each of the five pages, in page order: the text as a string, or
        // null where the file has no such page.
        std::vector<nlohmann::json> pages;
        // Each problem as the loop below formats it: "file:line: sentence", or "file: sentence"
        // when the problem carries no line.
        std::vector<std::string> problems;
    };
    const std::string rtlEmoji = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x8e\x82";  // "שלום 🎂"
    const std::vector<Case> cases = {
        {"five pages: quotes, backslashes, Cyrillic, Hebrew and emoji, a blank line",
         "=== page 0\n\"Hi\" \\n\n\n=== page 1\n\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n=== page 2\n"
         "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x8e\x82\n=== page 3\nD\n=== page 4\nE\n=== end\n",
         {"\"Hi\" \\n\n", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", rtlEmoji, "D", "E"},
         {}},
        {"two pages: the rest null, the problem word for word", "=== page 0\nA\n=== page 1\nB\n",
         {"A", "B", null, null, null},
         {"greetings.txt: 2 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\""}},
        {"bytes that are not UTF-8: the line blank, the file's problems first", "=== page 0\nA\xff\xfe\n",
         {"", null, null, null, null},
         {"greetings.txt: 1 page; the show needs 5, from \"=== page 0\" to \"=== page 4\"",
          "greetings.txt:2: not UTF-8 text (save the file in the UTF-8 encoding)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ScratchAssets for each case, built before answerFor writes greetings.txt.
        ScratchAssets folder{std::vector<ScratchAssets::Link>{}};
        const nlohmann::json answer = answerFor(c.file);
        EXPECT_EQ(answer.at("pages"), nlohmann::json(c.pages));
        // Each problem as intro-check words it after "texts: ": the file, its line, the sentence.
        std::vector<std::string> problems;
        for (const nlohmann::json& p : answer.at("problems")) {
            const nlohmann::json& item = p.at("item");
            const int line = item.value("fileLine", 0);
            problems.push_back(item.value("file", std::string()) + (line ? ":" + std::to_string(line) : "") + ": " +
                               p.at("english").get<std::string>());
        }
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(GreetingPagesJson, WithoutAFileTheBuiltInPagesAndTheirWindows)
{
    ScratchAssets folder{std::vector<ScratchAssets::Link>{}};
    const nlohmann::json answer = answerFor(nullptr);
    // ASSERT rather than EXPECT, so the loop below never indexes past a short pages array.
    ASSERT_EQ(answer.at("pages").size(), size_t(greetingPageCount));
    for (int i = 0; i < greetingPageCount; ++i) {
        // Without a file, each page is the built-in text as pageAsWritten renders it for
        // windows1251, and each window is a two-element [start, end] array.
        EXPECT_EQ(answer["pages"][i], pageAsWritten(greetingTexts[i], PageEncoding::windows1251));
        EXPECT_EQ(answer["windows"][i], nlohmann::json({pageWindows[i].start, pageWindows[i].end}));
    }
    // No file is not itself a problem: the list is empty, not absent.
    EXPECT_EQ(answer.at("problems"), nlohmann::json::array());
}
