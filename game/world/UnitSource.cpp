// Unit sources and their colours.
#include "game/world/UnitSource.h"

#include <cctype>
#include <cstdlib>

void UnitSource::name(NarrowString& out) const {
    out = "Unit Source: " + id;
}

bool parseHexColor(const NarrowString& text, std::uint32_t& out) {
    size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    if (pos >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[pos])))
        return false;
    // strtoul takes the same syntax; its value is cut to 32 bits as the conversion stores it.
    out = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

void UnitSource::load(const NarrowString& childName, const CountedRef<Dispatcher>& node) {
    id = childName;
    NarrowString colorText;
    requireString(node, "Color", colorText);
    std::uint32_t value = 0;
    // Without digits the colour would be whatever the conversion left behind.
    if (!parseHexColor(colorText, value)) {
        NarrowString sourceName;
        name(sourceName);
        cantGetValueError(sourceName, "Color");
    }
    color = value | 0xFF000000u;
    terr = -1;
    readOptionalInt(node.get(), "Terr", terr);
}
