// The engine services the GUI calls: settings, translation, the default font and the image cache.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"

// True and the value when the setting exists; a missing setting is not stored.
bool readGuiSetting(const NarrowString& key, NarrowString& value);
WideString translateGuiText(const NarrowString& key);
CountedRef<Font> guiDefaultFont();
void purgeGuiImages();
