// The installed game's device root: the player's folder, its place, and filling it from the data.
#include "platform/host/PlayerRoot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

// Finds a folder of the player's own and copies the installed game data into it, leaving existing
// settings and saved games alone. preparePlayerRoot leads: it works out both folders from the
// environment and the program's own path, then fillPlayerRoot compares the two stamps and, when
// they differ, copies the data entry by entry. The stamp goes in last, so finding it in the root
// means that the copying before it ran to the end. Failures travel up as false or an empty string,
// with a message in `error`.
const char* const kDataStampName = ".data-stamp";

namespace {

// The program's settings file, its path with ".CFG" (the program is "\Orvane.exe" on the device).
constexpr const char* kSettingsName = "orvane.cfg";
// Saved games, their backups and the saves being written.
constexpr const char* kSaveEndings[] = {".sav", ".sav.bak", ".sav.tmp"};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The name must be longer than the ending, so a file called just ".sav" is not a save.
// "SLOT1.SAV.BAK" is lowered to "slot1.sav.bak" and matches the second ending.
bool isSave(const std::string& name) {
    const std::string lower = lowered(name);
    return std::any_of(std::begin(kSaveEndings), std::end(kSaveEndings), [&](const std::string& ending) {
        return lower.size() > ending.size() &&
               lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
    });
}

// The device finds files in any letter case, so a settings file of the player's in another case counts.
bool hasSettings(const fs::path& root) {
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (lowered(it->path().filename().string()) == kSettingsName)
            return true;
    return false;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy under a temporary name beside the target, renamed over it: the target is whole, old or new.
bool copyInPlace(const fs::path& from, const fs::path& to, std::string& error) {
    // The temporary file lies in the target's own folder because a rename can replace a file in
    // one step only within one file system. For "maps/a.dat" and process 812 it is
    // "maps/.a.dat.812.tmp".
    const fs::path temporary =
        to.parent_path() / ("." + to.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    std::error_code ec;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temporary, to, ec);
    if (ec) {
        // A separate code for the clean-up, so that `ec` still holds the cause of the failure for
        // the message.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The data's files below `data` in a fixed order, folders before what they hold; the stamp is left out.
std::vector<fs::path> dataEntries(const fs::path& data, std::error_code& ec) {
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path relative = it->path().lexically_relative(data);
        if (relative != kDataStampName)
            entries.push_back(relative);
    }
    // Paths compare part by part, so "maps" sorts before "maps/a.dat" and copyEntry makes the
    // folder before a file needs it.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool copyEntry(const fs::path& data, const fs::path& root, const fs::path& relative, bool keepSettings,
               std::string& error) {
    const fs::path from = data / relative;
    const fs::path to = root / relative;
    std::error_code ec;
    if (fs::is_directory(from, ec)) {
        fs::create_directories(to, ec);
        if (ec)
            error = "cannot make " + to.string() + ": " + ec.message();
        return !ec;
    }
    const std::string name = relative.filename().string();
    // Just a settings file at the top of the data counts; "extra/orvane.cfg" is copied like other
    // files.
    const bool settings = relative == relative.filename() && lowered(name) == kSettingsName;
    // A skipped entry counts as success, so the fill goes on with the next one.
    if (!fs::is_regular_file(from, ec) || isSave(name) || (settings && keepSettings))
        return true;
    return copyInPlace(from, to, error);
}

} // namespace

std::string playerRootFolder(const std::string& name) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return (fs::path(dataHome) / name).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return (fs::path(home) / ".local" / "share" / name).string();
    return "";
}

std::string installedDataFolder(const std::string& fromProgram) {
    std::error_code ec;
    // The link gives the path of the running program, whatever the current folder is. From
    // "/usr/bin/orvane", "../share/orvane/device" becomes "/usr/share/orvane/device".
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "";
    return (program.parent_path() / fromProgram).lexically_normal().string();
}

bool fillPlayerRoot(const std::string& data, const std::string& root, std::string& error) {
    const fs::path stamp = fs::path(data) / kDataStampName;
    const fs::path rootStamp = fs::path(root) / kDataStampName;
    std::error_code ec;
    if (!fs::is_directory(data, ec)) {
        error = "no game data in " + data;
        return false;
    }
    fs::create_directories(root, ec);
    if (ec) {
        error = "cannot make " + root + ": " + ec.message();
        return false;
    }
    // A missing stamp reads as an empty string. Data without a stamp therefore never counts as up
    // to date and is copied at each call.
    const std::string version = readText(stamp);
    if (!version.empty() && fs::exists(rootStamp, ec) && readText(rootStamp) == version)
        return true;
    const std::vector<fs::path> entries = dataEntries(data, ec);
    if (ec) {
        error = "cannot read " + data + ": " + ec.message();
        return false;
    }
    // Looked up before the copying starts: afterwards, a settings file just copied from the data
    // would look like the player's.
    const bool keepSettings = hasSettings(root);
    for (const fs::path& relative : entries)
        if (!copyEntry(data, root, relative, keepSettings, error))
            return false;
    return version.empty() || copyInPlace(stamp, rootStamp, error);
}

std::string preparePlayerRoot(const InstalledData& installed, std::string& error) {
    const std::string root = playerRootFolder(installed.folderName);
    if (root.empty()) {
        error = "no folder for the game's files: neither XDG_DATA_HOME nor HOME is an absolute path";
        return "";
    }
    const std::string data = installedDataFolder(installed.fromProgram);
    std::error_code ec;
    if (!fs::is_directory(data, ec)) {
        error = "no installed game data in " + data + "; install the game or give --root DIR";
        return "";
    }
    if (!fillPlayerRoot(data, root, error))
        return "";
    return root;
}

} // namespace platform
