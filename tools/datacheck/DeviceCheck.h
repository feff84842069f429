// DeviceCheck: loads a whole device root the way the game does and reports every problem at once.
#pragma once

#include <string>

#include "tools/datacheck/DataReport.h"

struct DeviceCheckSummary {
    int forms = 0;
    int pictures = 0;
    int texts = 0;
    int animations = 0;
    int keyboardLayers = 0;
};

// Checks the device root in the host folder `hostRoot`: settings, fonts, language file, standard
// pictures, forms with their pictures, keyboard, anim.ini and ov.ini. Everything found goes into
// `report`; the engine's global state (resources, fonts, images, language, animations) is reset
// before and after.
DeviceCheckSummary checkDeviceRoot(const std::string& hostRoot, DataReport& report);
