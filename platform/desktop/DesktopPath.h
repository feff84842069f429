// Desktop paths: the host file system seen as drive Z:, the way a desktop program names files.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The host's root folder is drive Z:. "Z:\home\me\x.ini", "\home\me\x.ini" and "/home/me/x.ini"
// all name the host file /home/me/x.ini; a relative path is relative to the current directory.
// Nothing for another drive letter or an empty path.
std::optional<std::string> hostPathFromDesktop(const std::string& desktopPath);

// The desktop spelling of an absolute host path: "/home/me" -> "Z:\home\me", "/" -> "Z:\".
std::string desktopPathFromHost(const std::string& hostPath);

} // namespace platform
