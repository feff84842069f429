// The text helpers of the standard widgets: the font they draw with and justified text.
#pragma once

#include <string_view>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"
#include "engine/gui/GuiMessage.h"

class Widget;

// The default font; a font installed with setStandardFont (tests, tools) wins over the registry's.
CountedRef<Font> standardFont();
// Null goes back to the registry's default font.
void setStandardFont(const CountedRef<Font>& font);
// The widget's own font, or the default font.
CountedRef<Font> fontOf(const Widget& widget);
// Draws the text at its justified place in `rect` with the current painter and colour; nothing
// without a font.
void drawGuiText(const WideString& text, const Rect& rect, std::string_view code,
                 const CountedRef<Font>& font);

// "SetJustify" sets `code` to the first two characters of its argument (a missing one becomes 0, the
// default side) and requests a redraw; false for every other message.
bool takeJustify(const GuiMessage& message, NarrowString& code);
