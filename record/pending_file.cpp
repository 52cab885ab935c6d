/*
 * Makes a hidden temporary file beside the final path and renames it over that path on commit.
 * Clearing the temporary name after the rename is what stops the destructor from deleting the
 * finished file.
 */
#include "record/pending_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

PendingFile::~PendingFile()
{
    // This is empty once committed or never created, so only an uncommitted temporary is removed.
    if (!temporary.empty())
        ::unlink(temporary.c_str());
}

bool PendingFile::create(const std::string& finalPath, std::string& error)
{
    const size_t slash = finalPath.rfind('/');
    // For example, "out/a.mp4" gives dir "out/" and base "a.mp4", so the template is
    // "out/.a.mp4.part-XXXXXX"; a path without a slash puts it in the working directory.
    const std::string dir = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    if (base.empty()) {
        error = finalPath + ": names a directory, not a file";
        return false;
    }
    std::string name = dir + "." + base + ".part-XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
        error = finalPath + ": cannot write there (" + std::strerror(errno) + ")";
        return false;
    }
    // mkstemp makes the file private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    temporary = buffer.data();
    target = finalPath;
    return true;
}

bool PendingFile::commit(std::string& error)
{
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = target + ": cannot write there (" + std::strerror(errno) + ")";
        return false;
    }
    // If the rename fails, the name is kept so the destructor still unlinks the temporary.
    temporary.clear();
    return true;
}
