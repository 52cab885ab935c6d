// The JSON text of a value the maker page reads back with JSON.parse, written by
// nlohmann's library. Never throws: bytes that are not UTF-8 become U+FFFD, as the page's
// own UTF-8 decoding of a C string shows them.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

std::string jsonText(const nlohmann::json& value);
