// Desktop paths over the host file system.
#include "platform/desktop/DesktopPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {

namespace {

bool hasDriveLetter(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

} // namespace

std::optional<std::string> hostPathFromDesktop(const std::string& desktopPath) {
    std::string path = desktopPath;
    if (hasDriveLetter(path)) {
        if (std::toupper(static_cast<unsigned char>(path[0])) != 'Z')
            return std::nullopt;
        path.erase(0, 2);
        // "Z:name" is relative to the current directory of drive Z:, which is the current one.
    }
    if (path.empty())
        return std::nullopt;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path[0] == '/')
        return path;
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return std::nullopt;
    return (current / path).string();
}

std::string desktopPathFromHost(const std::string& hostPath) {
    std::string path = hostPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty() || path[0] != '\\')
        path.insert(path.begin(), '\\');
    return "Z:" + path;
}

} // namespace platform
