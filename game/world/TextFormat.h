// The game's text building: number formats, army-size words and placeholders filled after translation.
#pragma once

#include <cstdint>

#include "engine/core/Strings.h"

// Gold and hit points: above 9999 the thousands and the translated "000" ("12" "000" for 12345).
WideString formatGold(std::int64_t value);
// The decimal text with "," between groups of three digits ("-1,234").
WideString formatThousands(int value);
// The translated word for how many units a squad holds ("A few" ... "A multitude").
WideString armySizeWord(int count);
// The translated "<HOW> <UNIT>" filled with the size word and the translated unit id.
WideString armySizeText(int count, const NarrowString& unitId);

// Replaces the first occurrence of the placeholder ("<N>", case-sensitive) by the value; false,
// and the text unchanged, when it has none.
bool replacePlaceholder(WideString& text, const WideString& placeholder, const WideString& value);
// The same with the integer in decimal.
bool replacePlaceholderInt(WideString& text, const WideString& placeholder, int value);

// The decimal text of an integer ("%d").
WideString wideDecimal(std::int64_t value);
