// Number formats, army-size words and placeholder replacement.
#include "game/world/TextFormat.h"

#include <string>

#include "engine/core/LanguageTable.h"

// Builds the numbers and phrases shown to the player. The number formats start from wideDecimal,
// and armySizeText translates its pattern before filling it, so a translation can place the size
// and the unit in either order.
WideString wideDecimal(std::int64_t value) {
    // Digits and the sign are ASCII, so each character widens as it is.
    std::string digits = std::to_string(value);
    return WideString(digits.begin(), digits.end());
}

// The remainder is cut, not rounded: 12999 shows 12 thousands. Negative values are never
// shortened.
WideString formatGold(std::int64_t value) {
    if (value > 9999)
        return wideDecimal(value / 1000) + translate("000");
    return wideDecimal(value);
}

WideString formatThousands(int value) {
    WideString text = wideDecimal(value);
    // Works from the right, so an insertion does not shift the positions still to come: 1234567
    // gets commas at 4, then 1. The sign test keeps "-123" from becoming "-,123".
    for (int p = static_cast<int>(text.size()) - 3; p > 0 && text[p - 1] != u'-'; p -= 3)
        text.insert(static_cast<size_t>(p), 1, u',');
    return text;
}

WideString armySizeWord(int count) {
    struct Step {
        int below;
        const char* key;
    };
    // Limits are exclusive and must ascend, as the first match wins: 9 is "A few", 10 is "Some",
    // 500 falls through to "A multitude".
    static const Step steps[] = {{10, "A few"}, {20, "Some"}, {50, "Many"}, {100, "A Lot"}, {500, "A horde"}};
    for (const Step& step : steps)
        if (count < step.below)
            return translate(step.key);
    return translate("A multitude");
}

WideString armySizeText(int count, const NarrowString& unitId) {
    WideString text = translate("<HOW> <UNIT>");
    replacePlaceholder(text, u"<HOW>", armySizeWord(count));
    replacePlaceholder(text, u"<UNIT>", translate(unitId));
    return text;
}

bool replacePlaceholder(WideString& text, const WideString& placeholder, const WideString& value) {
    size_t at = text.find(placeholder);
    // An empty placeholder would match at position 0 and insert the value there, so it is refused.
    if (placeholder.empty() || at == WideString::npos)
        return false;
    text.replace(at, placeholder.size(), value);
    return true;
}

bool replacePlaceholderInt(WideString& text, const WideString& placeholder, int value) {
    return replacePlaceholder(text, placeholder, wideDecimal(value));
}
