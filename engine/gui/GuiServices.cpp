// The engine services the GUI calls, until the settings, language and image services are linked in.
#include "engine/gui/GuiServices.h"

bool readGuiSetting(const NarrowString&, NarrowString&) {
    return false;
}

WideString translateGuiText(const NarrowString& key) {
    return toWide(key);
}

CountedRef<Font> guiDefaultFont() {
    return nullptr;
}

void purgeGuiImages() {}
