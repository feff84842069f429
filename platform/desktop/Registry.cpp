// The read-only registry view: each opened key holds what the file said when it was opened.
#include "platform/desktop/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "platform/desktop/RegistryFile.h"

// Serves registry reads from snapshots of the text file. Opening from the root loads the file
// anew, while a key opened below another shares its parent's snapshot, so the two agree even if
// the file changes, and the parent may be closed first. Each open key is a heap object whose
// address is kept in one set; handles are looked up there before they are followed.
struct HKEY__ {
    std::string path;
    std::shared_ptr<const platform::RegistryFile> file;
};

namespace {

std::string& registryPath() {
    static std::string path = platform::defaultRegistryFile();
    return path;
}

std::set<HKEY>& openKeys() {
    static std::set<HKEY> keys;
    return keys;
}

std::shared_ptr<const platform::RegistryFile> loadRegistry() {
    auto file = std::make_shared<platform::RegistryFile>(platform::RegistryFile::load(registryPath()));
    for (const std::string& problem : file->problems)
        std::fprintf(stderr, "registry %s: %s (ignored)\n", registryPath().c_str(), problem.c_str());
    return file;
}

// Compares only the pointer's value and does not follow it, so null or a key already closed can be
// tested too.
bool isOpenKey(HKEY key) {
    return openKeys().count(key) != 0;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM desired, PHKEY result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string path;
    std::shared_ptr<const platform::RegistryFile> file;
    // The root is a fixed number and not the address of an HKEY__, so it must be told apart before
    // anything is read through the handle.
    if (key == HKEY_LOCAL_MACHINE) {
        path = "HKEY_LOCAL_MACHINE";
        file = loadRegistry();
    } else if (isOpenKey(key)) {
        path = key->path;
        file = key->file;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    // Any bit outside KEY_READ is refused: 0x2 is outside 0x20019, 0x1 is inside. This comes
    // before the lookup, so a missing key is refused the same way.
    if (desired & ~KEY_READ)
        return ERROR_ACCESS_DENIED;
    std::string sub = subKey ? subKey : "";
    // Stored key paths have no trailing backslash, so one left here would make the lookup fail.
    while (!sub.empty() && sub.back() == '\\')
        sub.pop_back();
    if (!sub.empty())
        path += "\\" + sub;
    if (!file->hasKey(path))
        return ERROR_FILE_NOT_FOUND;
    HKEY opened = new HKEY__{path, file};
    openKeys().insert(opened);
    *result = opened;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (!isOpenKey(key))
        return ERROR_INVALID_HANDLE;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    const platform::RegistryValue* value = key->file->find(key->path, valueName ? valueName : "");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Set before the size is checked, so the caller learns the type even with ERROR_MORE_DATA.
    if (type)
        *type = value->type;
    if (!dataSize)
        return ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(value->data.size());
    // The REG_SZ value "abc" takes 4 bytes: with room for 3 nothing is copied and the size becomes
    // 4.
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::memcpy(data, value->data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    if (!isOpenKey(key))
        return ERROR_INVALID_HANDLE;
    openKeys().erase(key);
    delete key;
    return ERROR_SUCCESS;
}

namespace platform {

void setRegistryFile(const std::string& hostPath) {
    registryPath() = hostPath;
}

std::string registryFile() {
    return registryPath();
}

std::string defaultRegistryFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty setting is passed over in favour of the home folder.
    if (config && config[0] == '/')
        return std::string(config) + "/orvane/registry";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/orvane/registry";
}

int openRegistryKeyCount() {
    return static_cast<int>(openKeys().size());
}

} // namespace platform
