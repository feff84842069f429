// The font registry: named entries and the default font.
#include "engine/graphics/FontRegistry.h"

#include <map>

namespace {

struct FontEntry {
    NarrowString name;
    NarrowString fileName;
    CountedRef<Font> font;
    FontRole role = FontRole::Other;
};

struct FontTable {
    std::map<NarrowString, FontEntry> entries;
    CountedRef<Font> defaultFont;
};

FontTable& fontTable() {
    static FontTable table;
    return table;
}

} // namespace

void registerFont(const NarrowString& name, const NarrowString& fileName, FontRole role) {
    fontTable().entries[name] = FontEntry{name, fileName, nullptr, role};
}

CountedRef<Font> defaultFont() {
    return fontTable().defaultFont;
}

CountedRef<Font> fontByName(const NarrowString& name) {
    const auto& entries = fontTable().entries;
    auto it = entries.find(name);
    return it == entries.end() ? fontTable().defaultFont : it->second.font;
}

void clearFontRegistry() {
    fontTable().entries.clear();
    fontTable().defaultFont.reset();
}
