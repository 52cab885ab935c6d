// Which five texts the greeting pages show: those of a greetings.txt in the working
// directory, problems or not, else the built-in ones. Read once, at preparation, by the
// pages and by intro-check. A missing file is no problem; each problem of a file is one
// message, and its pages still show as they stand (a page it lacks shows empty). Only a
// file with no text to read (not a regular file, unreadable, over the size limit) leaves
// the built-in texts.
#pragma once
#include "show/data/greeting_texts.h"
#include "show/greeting_text_form.h"

#include <string>
#include <vector>

constexpr const char* greetingsFileName = "greetings.txt";
constexpr long greetingsFileLimit = 1 << 20;  // bytes; a greeting is a few kilobytes

class ChosenGreetingTexts {
public:
    // Reads `path` (named by it in the messages), measuring lines with `width`.
    ChosenGreetingTexts(const char* path, const LineWidth& width);

    // Page i, NUL-terminated; the built-in text itself when not from the file, empty for a
    // page the file lacks.
    const char* page(int i) const;
    // How page i is drawn: the built-in pages are Windows-1251.
    PageEncoding encoding(int i) const;
    bool fileFound() const { return found; }
    // The pages are the file's (with its problems, if any).
    bool fromFile() const { return read; }
    // "PATH:LINE: what is wrong", or "PATH: what is wrong", one per problem.
    const std::vector<std::string>& messages() const { return problems; }
    // The file's pages as far as they were read, usable or not (for an editor to show).
    const std::vector<std::string>& pagesAsRead() const { return readPages; }
    const std::vector<PageEncoding>& encodingsAsRead() const { return readEncodings; }

private:
    bool found = false;
    bool read = false;
    std::vector<std::string> problems;
    std::vector<std::string> readPages;
    std::vector<PageEncoding> readEncodings;
};
