/*
 * Loads the greeting texts once, from a file if one can be read, else from the built-in ones. The
 * constructor opens the path only if it is a regular file, reads it whole in 16 KB chunks up to
 * greetingsFileLimit, and passes the bytes to readGreetingTextFile, whose problems become
 * messages. page and encoding answer from the read pages once read is set, and otherwise from
 * greetingTexts as Windows-1251.
 */
#include "show/chosen_greeting_texts.h"

#include "imaging/regular_file.h"
#include "show/greeting_text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

ChosenGreetingTexts::ChosenGreetingTexts(const char* path, const LineWidth& width)
{
    // A FIFO or device in the file's place must not hold up the start, as for the pictures.
    const char* reason = nullptr;
    std::unique_ptr<std::FILE, FileCloser> file(openRegularFile(path, reason));
    if (!file) {
        // A missing file is the ordinary case and stays silent with found false; any other open
        // failure counts as found and is reported, yet the built-in texts remain.
        if (reason != noSuchFileReason) {
            found = true;
            problems.push_back(std::string(path) + ": " + reason);
        }
        return;
    }
    found = true;
    std::string bytes;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
        // Checked after each append, so reading stops at most one buffer past the limit, with read
        // left false.
        if (bytes.size() > size_t(greetingsFileLimit)) {
            problems.push_back(std::string(path) + ": larger than 1 MB; five pages of text are a few kilobytes");
            return;
        }
    }
    if (std::ferror(file.get())) {
        problems.push_back(std::string(path) + ": cannot be read (" + std::strerror(errno) + ")");
        return;
    }
    GreetingTextFile text = readGreetingTextFile(bytes, width);
    for (const TextFileProblem& problem : text.problems)
        problems.push_back(problemMessage(path, problem));
    readPages = std::move(text.pages);
    readEncodings = std::move(text.encodings);
    read = true;
}

const char* ChosenGreetingTexts::page(int i) const
{
    if (i < 0 || i >= greetingPageCount)
        return nullptr;
    if (!fromFile())
        return greetingTexts[i];
    return size_t(i) < readPages.size() ? readPages[size_t(i)].c_str() : "";
}

PageEncoding ChosenGreetingTexts::encoding(int i) const
{
    if (!fromFile() || i < 0 || size_t(i) >= readEncodings.size())
        return PageEncoding::windows1251;
    return readEncodings[size_t(i)];
}
