/*
 * Each function fills a MAX_PATH buffer from the ANSI Windows call. A zero length, or a length of
 * MAX_PATH or more, returns an empty string.
 */
#include "imaging/windows_folders.h"

#include <windows.h>

std::string windowsFontFolder()
{
    char windows[MAX_PATH];
    UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    return std::string(windows, length) + "\\Fonts\\";
}

std::string programFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    // Cuts after the last slash of either kind and keeps it: "C:\show\intro.exe" gives "C:\show\".
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
