// An output file that appears under its real name only when complete: writers fill a
// temporary file beside it (same directory, so the final rename is atomic), and commit()
// renames it. Without commit, or when commit fails, the temporary file is removed.
#pragma once
#include <string>

class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the empty temporary file now, so an unwritable place is found before any
    // work; false with a one-line reason.
    bool create(const std::string& finalPath, std::string& error);
    const std::string& path() const { return temporary; }
    bool commit(std::string& error);

private:
    std::string temporary;
    std::string target;
};
