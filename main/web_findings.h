// The check's findings as the maker page reads them: a JSON array of
// {"kind", "item": {"name", and "number" | "file", "fileLine", "page", "line" where set},
//  "code", "values": {name: text}, "english": the sentence as intro-check words it}.
// The page words each finding from its code and values, the English only when it has no
// wording of its own for the code.
#pragma once
#include "check/finding.h"

#include <string>
#include <vector>

std::string findingsJson(const std::vector<Finding>& findings);
