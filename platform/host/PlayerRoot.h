// The device root of the installed game: a folder of the player's own, filled from the installed data.
#pragma once

#include <string>

namespace platform {

// Where an installed program finds its data, and the name of the player's folder for it.
struct InstalledData {
    std::string folderName;  // "orvane": the player's device root is <data home>/orvane
    std::string fromProgram; // the installed data from the program's folder: "../share/orvane/device"
};

// The file of the installed data that names its version; a filled root holds a copy of it.
extern const char* const kDataStampName;

// $XDG_DATA_HOME/<name> when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/<name>; empty
// when neither gives a folder.
std::string playerRootFolder(const std::string& name);

// The installed data of the running program: `fromProgram` taken from the program's own folder.
std::string installedDataFolder(const std::string& fromProgram);

// Brings `root` up to the data in `data`. Nothing happens when the root holds the data's stamp already;
// otherwise every file of the data is copied in (each under a temporary name, then renamed over the
// old one) and the stamp last, so that a fill cut short is done again at the next start. The player's
// files are never replaced: the settings file once it exists, and saved games with their backups.
// False with a message in `error` when the root cannot be filled.
bool fillPlayerRoot(const std::string& data, const std::string& root, std::string& error);

// The player's device root of an installed program, filled from its data; empty with a message in
// `error` when there is no such folder, no installed data or no way to fill it.
std::string preparePlayerRoot(const InstalledData& installed, std::string& error);

} // namespace platform
