// A device configuration as the application manager reads it: the shown name and where to install.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace appmgr {

// First line ";" and the shown name; then "Key=Value" lines (blank lines and lines starting with ';'
// or '#' are skipped):
//   Source=FOLDER       the game's device files (required)
//   DeviceRoot=FOLDER   the device root to install into (required)
//   Keep=NAME,NAME...   files kept when the device root already has them (the player's settings)
// Folders are desktop paths, relative ones to the configuration's own folder; %NAME% is the
// environment variable NAME and %% a percent sign.
struct DeviceConfiguration {
    std::string name;
    std::string sourceFolder; // host paths
    std::string deviceRoot;
    std::vector<std::string> kept; // relative to the device root, '/' separated

    // Reads the file at host path `path`; `error` gets "FILE: line N: what" (or "FILE: what").
    static std::optional<DeviceConfiguration> load(const std::string& path, std::string& error);
    // The same for the file's bytes; `path` names it in errors and gives the base of relative folders.
    static std::optional<DeviceConfiguration> parse(const std::string& text, const std::string& path,
                                                    std::string& error);
};

// Expands %NAME% from the environment; nothing (and `error` set) for an unknown or unclosed name.
std::optional<std::string> expandVariables(const std::string& text, std::string& error);

} // namespace appmgr
