// HEIC photos (an iPhone's, copied to a computer) where the show looks for a JPEG: the
// show reads JPEG only, so intro-check names such a file with what to do. Reads at most
// the first bytes of a few files; a file that cannot be read is no HEIC photo.
#pragma once
#include <string>

// The HEIC photo standing for the JPEG at `jpegPath` ("textures/3.jpg"): that file itself
// when it holds HEIC, else "textures/3.heic" (or .heif, either case) beside it; "" when
// there is none.
std::string heicPhotoFor(const std::string& jpegPath);
