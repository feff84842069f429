// The registry's text file: parsing its lines into values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

struct RegistryValue {
    std::string key;  // full path with its root, no trailing backslash
    std::string name; // "" for the default value
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RegistryFile {
    std::vector<RegistryValue> values;
    std::vector<std::string> problems; // "line N: what", one per ignored line

    // Parses the whole text; a malformed line is ignored and reported in `problems`.
    static RegistryFile parse(const std::string& text);
    // Reads and parses a host file; a missing or unreadable file is an empty registry.
    static RegistryFile load(const std::string& hostPath);

    // The value `name` of `key` (both compared without regard to letter case); the last line wins.
    const RegistryValue* find(const std::string& key, const std::string& name) const;
    // True when a value lies in `key` or in a key below it.
    bool hasKey(const std::string& key) const;
};

// Case-insensitive comparison of key paths and value names (ASCII letters only).
bool registryNamesEqual(const std::string& a, const std::string& b);

} // namespace platform
