// The current directory over the host's working directory.
#include "platform/desktop/CurrentDirectory.h"

#include <cstring>
#include <filesystem>

#include "platform/desktop/DesktopPath.h"

// Reads and changes the host process's own working directory, translating between host and desktop
// paths on the way.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return 0;
    std::string path = platform::desktopPathFromHost(current.string());
    // This size counts the closing zero, the one returned on success does not: "Z:\home" yields 8
    // for a buffer of 7, but 7 for one of 8.
    if (!buffer || bufferLength < path.size() + 1)
        return static_cast<DWORD>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    auto host = platform::hostPathFromDesktop(path ? path : "");
    std::error_code error;
    if (host)
        std::filesystem::current_path(*host, error);
    return host && !error ? TRUE : FALSE;
}
