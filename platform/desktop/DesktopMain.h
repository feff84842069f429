// The desktop program entry: the desktop's own host option, then the platform's host entry.
#pragma once

#include "platform/Types.h"

// The desktop program's entry point, as desktop programs declare it.
using DesktopWinMain = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

namespace platform {

// Takes `--registry FILE` (the registry's text file instead of the user's), hands every other
// option to the platform's host entry and runs `winMain` there. Returns the exit status.
int desktopMain(int argc, char** argv, DesktopWinMain winMain);

} // namespace platform
