// The map from the handheld's virtual-key codes to engine key codes.
#pragma once

#include "engine/gui/Keys.h"
#include "platform/Types.h"

// The engine key of a virtual key; kNoKey for keys outside the map. Fills the map on the first call.
KeyCode translateVirtualKey(UINT virtualKey);
