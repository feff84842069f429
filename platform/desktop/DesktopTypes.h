// The desktop's basic types beside the handheld's (platform/Types.h).
#pragma once

#include "platform/Types.h"

using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPVOID = void*;
