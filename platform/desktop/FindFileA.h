// The desktop's directory search: FindFirstFileA / FindNextFileA over host folders (FindClose is the
// one of platform/FindFile.h and ends these searches too).
#pragma once

#include "platform/FindFile.h"

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};

// Searches the folder of `pattern` (a desktop path; none: the current directory) for names matching
// its last component ('*' any run of characters, '?' any one; letter case ignored), in name order.
// Every name is reported, those starting with '.' too, except "." and "..". Returns
// INVALID_HANDLE_VALUE when nothing matches or the folder does not exist.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
// FALSE when there is no further match.
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
