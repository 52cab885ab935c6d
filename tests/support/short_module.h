// A tiny four-channel tracker module made in memory for tests: a square-wave tone on
// every row of one pattern, about `seconds` long, that ends by itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> makeShortModule(double seconds);
// Writes it to path; false when the file cannot be written.
bool writeShortModule(const std::string& path, double seconds);
