// Fuzzes the application manager's device configuration reader: it accepts or names a problem.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/appmgr/DeviceConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = appmgr::DeviceConfiguration::parse(text, "/fuzz/setup/dev.ini", error);
    if (config ? (config->sourceFolder.empty() || config->deviceRoot.empty()) : error.empty())
        std::abort();
    return 0;
}
