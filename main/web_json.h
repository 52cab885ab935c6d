// Text as a JSON string, quotes included: what the page's JSON.parse reads back as it was.
#pragma once
#include <string>
#include <string_view>

std::string jsonString(std::string_view text);
