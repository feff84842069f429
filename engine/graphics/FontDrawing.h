// Text placed inside a rectangle by a two-letter justify code, with the registered fonts.
#pragma once

#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Font.h"

// Where a text of `textSize` lands in `rect` for `code`: first letter "C" centres and "R" right-aligns
// across, second letter "B" bottom-aligns and "C" centres down; any other letter (or none) keeps the
// left or top edge. Letters are compared exactly, upper case only.
Point justifiedPosition(Size textSize, const Rect& rect, std::string_view code);

// Draws with the current painter at the justified position; a null font means the default font.
// Outside a frame (no current painter) or without any font nothing is drawn.
void drawTextJustified(const WideString& text, const Rect& rect, std::string_view code, Font* font = nullptr);
// Translates `key` through the language table first.
void drawTextKeyJustified(const NarrowString& key, const Rect& rect, std::string_view code,
                          Font* font = nullptr);
