// Installing a device configuration: the game's files copied into the device root.
#pragma once

#include <string>
#include <vector>

#include "tools/appmgr/DeviceConfiguration.h"

namespace appmgr {

struct InstallReport {
    std::vector<std::string> copied; // relative paths, '/' separated, in sorted order
    std::vector<std::string> kept;
    std::string error; // empty on success; else names the file
};

// Copies every file below the source folder into the device root (each written to a temporary
// file beside its target and renamed over it), except kept files that the device root already has.
// Stops at the first failure. Refuses a device root inside the source folder or the reverse.
InstallReport install(const DeviceConfiguration& config);

} // namespace appmgr
