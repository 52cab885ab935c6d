// Opening a file for reading only when it is a regular file, without ever blocking: a
// FIFO, a directory or a device given as a picture path is refused like a missing file.
#pragma once
#include <cstdio>

// The file opened "rb", or null with reason set to a short lower-case phrase
// ("no such file", "not a regular file", or the system's reason).
std::FILE* openRegularFile(const char* path, const char*& reason);

// The reason given for a path that does not exist.
extern const char* const noSuchFileReason;
