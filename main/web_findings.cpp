#include "main/web_findings.h"

#include "main/web_json.h"

std::string findingsJson(const std::vector<Finding>& findings)
{
    std::string out = "[";
    for (const Finding& f : findings) {
        const FindingItem& item = f.item;
        std::string place = "\"name\":" + jsonString(item.name);
        if (item.number > 0)
            place += ",\"number\":" + std::to_string(item.number);
        if (!item.file.empty())
            place += ",\"file\":" + jsonString(item.file) + ",\"fileLine\":" + std::to_string(item.fileLine);
        if (item.page >= 0)
            place += ",\"page\":" + std::to_string(item.page) + ",\"line\":" + std::to_string(item.line);
        std::string values;
        for (const auto& [name, value] : f.values)
            values += (values.empty() ? "" : ",") + jsonString(name) + ":" + jsonString(value);
        out += std::string(out.size() > 1 ? "," : "") + "{\"kind\":" + jsonString(kindName(f.kind)) + ",\"item\":{" +
               place + "},\"code\":" + jsonString(f.code) + ",\"values\":{" + values +
               "},\"english\":" + jsonString(findingSentence(f)) + "}";
    }
    return out + "]";
}
