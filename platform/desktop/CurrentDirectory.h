// The desktop's current directory, named as a desktop path (drive Z: is the host's root).
#pragma once

#include "platform/desktop/DesktopTypes.h"

// Writes the current directory ("Z:\home\me\setup", no trailing backslash except for "Z:\") and
// returns its length; when the buffer is too small, returns the size needed including the zero.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
