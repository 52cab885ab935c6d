// Opening a tracker module the way the show plays it, for the live sound layer and the
// recorder's off-line render alike: played once, no dither, volume ramping on or off.
// Failures return false / null with a one-line reason; libopenmpt's own log is silenced.
#pragma once
#include <libopenmpt/libopenmpt.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sound {

bool readModuleFile(const char* path, std::vector<char>& data, std::string& reason);
// ramps: libopenmpt's default ramping strength; without it, none.
std::unique_ptr<openmpt::module> openModule(const std::vector<char>& data, bool ramps, const char* name,
                                            std::string& reason);

}  // namespace sound
