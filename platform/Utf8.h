// UTF-8 <-> UTF-16 for host file names (the host names files in UTF-8, the handheld in UTF-16).
#pragma once

#include <optional>
#include <string>

namespace platform {

// Nothing when `s` holds an unpaired surrogate.
std::optional<std::string> utf16ToUtf8(const std::u16string& s);
// Nothing when `s` is not well-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(const std::string& s);

} // namespace platform
