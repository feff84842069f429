// Fuzzes the desktop registry file's parser: every value it accepts is well formed and found again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/Registry.h"
#include "platform/desktop/RegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::RegistryFile file = platform::RegistryFile::parse(text);
    for (const platform::RegistryValue& value : file.values) {
        bool wellFormed = (value.type == REG_SZ && !value.data.empty() && value.data.back() == 0) ||
                          (value.type == REG_DWORD && value.data.size() == 4);
        if (!wellFormed || !file.find(value.key, value.name) || !file.hasKey(value.key))
            std::abort();
    }
    return 0;
}
