#include "platform/module_info.h"

#include "platform/openmpt_module.h"

#include <exception>
#include <vector>

namespace sound {

ModuleInfo readModuleInfo(const char* path)
{
    ModuleInfo info;
    std::vector<char> data;
    if (!readModuleFile(path, data, info.reason))
        return info;
    const std::unique_ptr<openmpt::module> module = openModule(data, true, path, info.reason);
    if (!module)
        return info;
    try {
        info.seconds = module->get_duration_seconds();
        info.loaded = true;
    } catch (const std::exception& error) {
        info.reason = std::string(path) + ": " + error.what();
    }
    return info;
}

}  // namespace sound
