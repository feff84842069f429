// The engine services that forms, standard widgets and the on-screen keyboard call: resources,
// pictures, fonts, justified text and the language's character map.
#pragma once

#include <string_view>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/Stream.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/RleSprite.h"

class Widget;

// The resource of that name, unopened; a missing one is fatal: "Resource not found: %s".
CountedRef<Stream> openGuiResource(const NarrowString& name);
// The cached picture of that name (a missing one is fatal).
CountedRef<RleSprite> guiImage(const NarrowString& name);
// Always a new picture, not taken from the cache (a missing one is fatal).
CountedRef<RleSprite> guiLoadImage(const NarrowString& name);
// Drops every cached picture (tests, a change of data).
void clearGuiImages();
// Replaces each unit that the current language maps to another.
void mapGuiCharacters(WideString& text);

// The default font; a font installed with setStandardFont wins over the registry's.
CountedRef<Font> standardFont();
// Null goes back to the registry's default font.
void setStandardFont(const CountedRef<Font>& font);
// The widget's own font, or the default font.
CountedRef<Font> fontOf(const Widget& widget);
// Draws the text at its justified place in `rect` with the current painter and colour.
void drawGuiText(const WideString& text, const Rect& rect, std::string_view code,
                 const CountedRef<Font>& font);

// The first two characters of a "SetJustify" argument; a missing one becomes 0 (the default side).
NarrowString justifyCodeOf(const NarrowString& argument);
