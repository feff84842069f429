// The desktop registry, read-only: RegOpenKeyExA, RegQueryValueExA and RegCloseKey over a text file.
#pragma once

#include <string>

#include "platform/desktop/DesktopTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t(0x80000002));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

// Opens `subKey` below `key` (a root or an open key). Only read access is granted: asking for
// anything beyond KEY_READ gives ERROR_ACCESS_DENIED. A key exists when a value lies in it or below it.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);

// Reads one value (null or "" names the default value). With `data` null only the size is given.
// A buffer smaller than the value gives ERROR_MORE_DATA and the size needed. REG_SZ data carry
// their terminating zero.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);

LONG RegCloseKey(HKEY key);

namespace platform {

// The file behind the registry: one value a line, "key path<TAB>value name<TAB>type<TAB>data", the
// key path with its root ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), "@" for the default value, the type
// REG_SZ or REG_DWORD (decimal or 0x hex); lines starting with '#' are comments. A missing file is an
// empty registry. By default $XDG_CONFIG_HOME/orvane/registry (~/.config/orvane/registry).
void setRegistryFile(const std::string& hostPath);
std::string registryFile();
std::string defaultRegistryFile();

// Keys still open (tests check that every opened key is closed).
int openRegistryKeyCount();

} // namespace platform
