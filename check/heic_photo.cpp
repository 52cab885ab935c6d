/*
 * Finds a HEIC photo where a JPEG is expected by reading file headers, not extensions. holdsHeic
 * checks the first twelve bytes of a regular file for an "ftyp" box with an HEVC brand.
 * heicPhotoFor tries the JPEG path itself, then its stem with each of four HEIC extensions.
 */
#include "check/heic_photo.h"

#include "imaging/regular_file.h"

#include <cstring>
#include <memory>

namespace {

// HEIF's first box is "ftyp" with a major brand; these are the HEVC ones (AVIF has its own).
bool holdsHeic(const std::string& path)
{
    const char* reason = nullptr;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openRegularFile(path.c_str(), reason), std::fclose);
    if (!file)
        return false;
    char head[12];
    // A file shorter than twelve bytes, or one whose bytes 4 to 7 are not "ftyp", counts as no
    // HEIC.
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head || std::memcmp(head + 4, "ftyp", 4) != 0)
        return false;
    for (const char* brand : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"})
        if (std::memcmp(head + 8, brand, 4) == 0)
            return true;
    return false;
}

}  // namespace

std::string heicPhotoFor(const std::string& jpegPath)
{
    if (holdsHeic(jpegPath))
        return jpegPath;
    // With no dot in the path, rfind gives npos and the whole path is the stem, so "photos/3" is
    // tried as "photos/3.heic" and so on.
    const std::string stem = jpegPath.substr(0, jpegPath.rfind('.'));
    for (const char* extension : {".heic", ".HEIC", ".heif", ".HEIF"})
        if (holdsHeic(stem + extension))
            return stem + extension;
    return "";
}
