// The default data set as the benchmarks read it: the device root (ORVANE_DEVICE, default
// build/device, so run them from the repository root), its settings, language and picture extension,
// and ov.ini read into a new root configuration.
#pragma once

#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "platform/DeviceRoot.h"

namespace bench {

inline void openDefaultData() {
    const char* device = std::getenv("ORVANE_DEVICE");
    platform::setDeviceRoot(device ? device : "build/device");
    setAppFolder(u"\\");
    loadCfg(u"\\Orvane.CFG");
    selectLanguage(getSetting("CurLanguage", "English"));
    setDefaultImageExtension(".s16");
    ReadBuffer config = readWholeStream(openResource("ov.ini"));
    parseConfig(&createRootDispatcher(), config);
}

} // namespace bench
