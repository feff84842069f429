// The handheld's directory search: FindFirstFileW / FindNextFileW / FindClose with * and ?.
#pragma once

#include "platform/Files.h"
#include "platform/Handles.h"
#include "platform/Types.h"

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};

// Searches the folder of `pattern` for names matching its last component ('*' any run of characters,
// '?' any one; letter case ignored). Names beginning with '.' are never reported. Returns
// INVALID_HANDLE_VALUE when nothing matches or the folder does not exist.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
// FALSE when there is no further match.
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE search);

namespace platform {

// Base of every directory search object, so that one FindClose ends searches of any kind (the
// desktop side's current-directory search derives from it too).
class DirectorySearch : public KernelObject {};

// Whether a device file name matches a search pattern (as FindFirstFileW matches them).
bool matchesPattern(const std::u16string& name, const std::u16string& pattern);

} // namespace platform
