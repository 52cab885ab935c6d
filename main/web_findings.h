// The check's findings as the maker page reads them: a JSON array of
// {"kind", "item": {"name", and "number" | "file", "fileLine", "page", "line" where set},
//  "code", "values": {name: text}, "english": the sentence as intro-check words it}.
// The page words each finding from its code and values, the English only when it has no
// wording of its own for the code.
#pragma once
#include "check/finding.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

nlohmann::json findingsValue(const std::vector<Finding>& findings);
std::string findingsJson(const std::vector<Finding>& findings);
