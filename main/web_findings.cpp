/*
 * Turns findings into the maker page's JSON array. Optional item fields are added only when set:
 * number when positive, file and fileLine when a file is named, and page and line when page is not
 * negative.
 */
#include "main/web_findings.h"

#include "main/web_json.h"

nlohmann::json findingsValue(const std::vector<Finding>& findings)
{
    nlohmann::json out = nlohmann::json::array();
    for (const Finding& f : findings) {
        nlohmann::json item = {{"name", f.item.name}};
        if (f.item.number > 0)
            item["number"] = f.item.number;
        if (!f.item.file.empty()) {
            item["file"] = f.item.file;
            item["fileLine"] = f.item.fileLine;
        }
        if (f.item.page >= 0) {
            item["page"] = f.item.page;
            item["line"] = f.item.line;
        }
        out.push_back({{"kind", kindName(f.kind)},
                       {"item", std::move(item)},
                       {"code", f.code},
                       {"values", f.values},
                       {"english", findingSentence(f)}});
    }
    return out;
}

// The same array, serialized by jsonText.
std::string findingsJson(const std::vector<Finding>& findings)
{
    return jsonText(findingsValue(findings));
}
