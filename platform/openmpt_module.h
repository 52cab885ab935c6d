// Opening a tracker module the way the show plays it, for the live sound layer and the
// recorder's off-line render alike: played once, no dither, volume ramping on or off.
// Failures return false / null with a one-line reason; libopenmpt's own log is silenced.
#pragma once
#include <libopenmpt/libopenmpt.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sound {

// The largest module file read: 64 MiB. Real modules stay well under 10 MB; the bound
// keeps a path to an endless source (a device, a growing file) from filling memory.
constexpr size_t maxModuleBytes = size_t(64) << 20;

// Reads a regular file whole, without ever blocking on the open. A directory, FIFO,
// device or socket (or a symlink to one) is refused as "not a regular file"; so is a
// file over maxModuleBytes. Never throws.
bool readModuleFile(const char* path, std::vector<char>& data, std::string& reason);
// ramps: libopenmpt's default ramping strength; without it, none.
std::unique_ptr<openmpt::module> openModule(const std::vector<char>& data, bool ramps, const char* name,
                                            std::string& reason);

}  // namespace sound
