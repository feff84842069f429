// The handheld's file system: device paths (backslashes, any letter case) below one host folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

// The program's own path on the device.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

namespace platform {

// The host folder that holds the device's files ("." until set).
void setDeviceRoot(const std::string& hostPath);
const std::string& deviceRoot();

// Folds the letter case the way the device compares file names.
char16_t foldCase(char16_t c);
bool equalIgnoringCase(const std::u16string& a, const std::u16string& b);

// The components of a device path with "." and ".." applied; nothing when ".." would leave the root.
// Both backslash and slash separate components.
std::optional<std::vector<std::u16string>> splitDevicePath(const char16_t* path);

// The host folder named by device path components; nothing when one of them is missing.
std::optional<std::string> resolveDeviceFolder(const std::vector<std::u16string>& components);

// One host folder entry as the device sees it.
struct FolderEntry {
    std::string hostName;
    std::u16string name;
};
// The entries of a host folder in byte order of their names, without those the device cannot name.
std::vector<FolderEntry> listHostFolder(const std::string& hostFolder);

// Whether a device file name holds none of the characters the device forbids in names.
bool isValidName(const std::u16string& name);
// The host name of the entry of `hostFolder` that the device name `name` opens: the name itself when
// it exists, else the first entry equal to it ignoring case; nothing when there is none.
std::optional<std::string> findEntry(const std::string& hostFolder, const std::u16string& name);

// Where a device path lands on the host.
struct ResolvedPath {
    std::string hostFolder; // the folder that holds (or would hold) the named entry
    std::string host;       // the entry itself: the existing one, or hostFolder + the given name
    std::u16string name;    // the last component as given
    bool exists = false;
    bool isDirectory = false;
};
// Nothing when the path leaves the root, a folder on the way is missing, or the name is not one the
// device allows; callers treat that as a missing file.
std::optional<ResolvedPath> resolveDevicePath(const char16_t* path);

// The host path of a device path (for backends and tools that hand files to host libraries).
std::optional<std::string> hostPathOf(const std::u16string& devicePath);

} // namespace platform
