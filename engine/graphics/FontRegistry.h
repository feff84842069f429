// FontRegistry: the fonts by name ("Default", "Small"), loaded from the current language's resources.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"

enum class FontRole { Other, Default };

// Stores an entry under `name`, replacing one of the same name (whose font is dropped); loads nothing.
void registerFont(const NarrowString& name, const NarrowString& fileName, FontRole role);
// Loads every registered entry in name order through the resource chains (the current language
// first). A file whose extension is not FNM, in any letter case, is fatal: "Unknown font type: %s".
// Called at start-up and again after every change of language.
void loadFonts();
// Null until the default entry has been loaded.
CountedRef<Font> defaultFont();
// The named entry's font, or the default font when no entry has that name.
CountedRef<Font> fontByName(const NarrowString& name);
// Drops every entry and the default font (at exit, and between tests).
void clearFontRegistry();
