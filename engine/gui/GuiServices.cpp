// The engine services the GUI calls, until the settings, language and image services are linked in.
#include "engine/gui/GuiServices.h"

#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"

bool readGuiSetting(const NarrowString&, NarrowString&) {
    return false;
}

WideString translateGuiText(const NarrowString& key) {
    return toWide(key);
}

CountedRef<Font> guiDefaultFont() {
    return defaultFont();
}

void purgeGuiImages() {
    purgeImageCache();
}
