/*
 * Dumps compactly, keeping non-ASCII as is and replacing invalid UTF-8 bytes.
 */
#include "main/web_json.h"

std::string jsonText(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
