// Mapping device paths onto the host folder that plays the device's file system.
#include "platform/DeviceRoot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Utf8.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Turns paths of the device into paths below a host folder, whatever the letter case of the names.
// splitDevicePath cuts the path into names, resolveDeviceFolder walks the parent folders down from
// the root, and resolveDevicePath adds the last name, which need not exist yet. The exact spelling
// is tried first, and a folder is listed only when that fails. All of them share the one root
// string, so setDeviceRoot must come before the first path is resolved.
constexpr char16_t kModulePath[] = u"\\Orvane.exe";

std::string& rootFolder() {
    static std::string root = ".";
    return root;
}

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool isHostDirectory(const std::string& path) {
    std::error_code ec;
    // The error code form reports a missing or unreadable path as false instead of throwing.
    return fs::is_directory(path, ec);
}

} // namespace

bool isValidName(const std::u16string& name) {
    for (char16_t c : name) {
        if (c < 0x20 || std::u16string_view(u"<>:\"|?*").find(c) != std::u16string_view::npos)
            return false;
    }
    return true;
}

std::optional<std::string> findEntry(const std::string& hostFolder, const std::u16string& name) {
    std::optional<std::string> exact = utf16ToUtf8(name);
    std::error_code ec;
    if (exact && fs::exists(fs::path(hostFolder) / *exact, ec))
        return exact;
    // The list is sorted by host name, so the choice among several spellings is fixed: for "save",
    // with "SAVE" and "Save" on the host, "SAVE" is taken.
    for (const FolderEntry& entry : listHostFolder(hostFolder)) {
        if (equalIgnoringCase(entry.name, name))
            return entry.hostName;
    }
    return std::nullopt;
}

void setDeviceRoot(const std::string& hostPath) {
    rootFolder() = hostPath.empty() ? std::string(".") : hostPath;
}

const std::string& deviceRoot() {
    return rootFolder();
}

char16_t foldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c + 0x20;
    // The accented capitals lie 0x20 below their small letters, so 0xC9 becomes 0xE9. 0xD7 is the
    // multiplication sign and has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    return c;
}

bool equalIgnoringCase(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return foldCase(x) == foldCase(y);
           });
}

// The path "\A\.\B\..\C.txt" gives "A" and "C.txt". Repeated, leading and trailing separators add
// nothing, and a ".." with no name left to remove fails the whole path.
std::optional<std::vector<std::u16string>> splitDevicePath(const char16_t* path) {
    if (!path)
        return std::nullopt;
    std::vector<std::u16string> components;
    std::u16string current;
    auto finish = [&]() -> bool {
        if (current == u"..") {
            if (components.empty())
                return false;
            components.pop_back();
        } else if (!current.empty() && current != u".") {
            components.push_back(current);
        }
        current.clear();
        return true;
    };
    for (const char16_t* p = path; *p; ++p) {
        if (!isSeparator(*p)) {
            current += *p;
        } else if (!finish()) {
            return std::nullopt;
        }
    }
    // The last name has no separator behind it, so it is finished here.
    if (!finish())
        return std::nullopt;
    return components;
}

// Every component must be an existing folder; a missing one, or a file in its place, gives no
// result. An empty list gives the root itself.
std::optional<std::string> resolveDeviceFolder(const std::vector<std::u16string>& components) {
    std::string host = deviceRoot();
    if (!isHostDirectory(host))
        return std::nullopt;
    for (const std::u16string& component : components) {
        // A folder named as it is spelt on the host takes one look-up; only another spelling lists.
        std::optional<std::string> exact = utf16ToUtf8(component);
        if (exact && isHostDirectory(host + "/" + *exact)) {
            host += "/" + *exact;
            continue;
        }
        std::optional<std::string> entry = findEntry(host, component);
        if (!entry)
            return std::nullopt;
        host += "/" + *entry;
        if (!isHostDirectory(host))
            return std::nullopt;
    }
    return host;
}

std::vector<FolderEntry> listHostFolder(const std::string& hostFolder) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    // An error ends the listing without throwing, and the entries read so far are returned.
    for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string hostName = it->path().filename().string();
        std::optional<std::u16string> name = utf8ToUtf16(hostName);
        // Host names that are not valid UTF-8, or hold characters a device name may not have, are
        // left out.
        if (name && isValidName(*name))
            entries.push_back({hostName, *name});
    }
    // The host gives directory entries in no fixed order; sorting makes listings and findEntry
    // repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.hostName < b.hostName; });
    return entries;
}

std::optional<ResolvedPath> resolveDevicePath(const char16_t* path) {
    std::optional<std::vector<std::u16string>> components = splitDevicePath(path);
    if (!components)
        return std::nullopt;
    ResolvedPath resolved;
    // A path such as "\" names the root, which has no last name, so the name stays empty.
    if (components->empty()) {
        resolved.hostFolder = resolved.host = deviceRoot();
        resolved.exists = resolved.isDirectory = isHostDirectory(resolved.host);
        return resolved;
    }
    resolved.name = components->back();
    components->pop_back();
    if (!isValidName(resolved.name))
        return std::nullopt;
    std::optional<std::string> folder = resolveDeviceFolder(*components);
    std::optional<std::string> given = utf16ToUtf8(resolved.name);
    if (!folder || !given)
        return std::nullopt;
    resolved.hostFolder = *folder;
    // The name as spelt on the host is one look-up that also tells a folder from a file.
    std::error_code ec;
    fs::file_status status = fs::status(*folder + "/" + *given, ec);
    if (fs::exists(status)) {
        resolved.exists = true;
        resolved.host = *folder + "/" + *given;
        resolved.isDirectory = fs::is_directory(status);
        return resolved;
    }
    std::optional<std::string> entry = findEntry(*folder, resolved.name);
    resolved.exists = entry.has_value();
    // A name that was not found keeps the spelling given, ready for creating it: "\save\New.dat"
    // with a host folder "Save" gives "Save/New.dat" below the root, with exists false.
    resolved.host = *folder + "/" + (entry ? *entry : *given);
    resolved.isDirectory = resolved.exists && isHostDirectory(resolved.host);
    return resolved;
}

// A path comes back for a file that does not exist too; there is none only when the device path is
// malformed or its parent folder is missing.
std::optional<std::string> hostPathOf(const std::u16string& devicePath) {
    std::optional<ResolvedPath> resolved = resolveDevicePath(devicePath.c_str());
    if (!resolved)
        return std::nullopt;
    return resolved->host;
}

} // namespace platform

DWORD GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size) {
    // sizeof counts the terminator, which is taken off: 12 units make a length of 11.
    constexpr DWORD length = sizeof(platform::kModulePath) / sizeof(char16_t) - 1;
    if (!fileName || size == 0)
        return 0;
    // Like the handheld, a short buffer gets the cut path with its terminator and its own size back.
    DWORD copied = std::min(length, size - 1);
    std::copy(platform::kModulePath, platform::kModulePath + copied, fileName);
    fileName[copied] = 0;
    // A buffer of 5 receives "\Orv" and the terminator, and 5 is returned; a buffer of 12 or more
    // receives the whole path and 11 is returned.
    return copied == length ? length : size;
}
