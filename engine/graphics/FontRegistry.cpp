// The font registry: named entries, their loading by file type, and the default font.
#include "engine/graphics/FontRegistry.h"

#include <map>

#include "engine/core/FatalError.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FnmFont.h"

namespace {

// Maps font names to files and hands out the loaded fonts. Registration only records an entry;
// loadFonts then opens each file, picks the loader by extension and publishes an entry with the
// default role as the shared default font. Lookups are meaningful after that step, since a
// registered but unloaded entry yields null.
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

// The part after the last dot, upper-cased; empty without a dot.
NarrowString upperExtension(const NarrowString& fileName) {
    size_t dot = fileName.rfind('.');
    if (dot == NarrowString::npos)
        return {};
    NarrowString extension = fileName.substr(dot + 1);
    // Changes only ASCII letters, so the comparison with "FNM" does not depend on the locale.
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return extension;
}

void loadEntry(FontEntry& entry) {
    if (upperExtension(entry.fileName) == "FNM") {
        CountedRef<FnmFont> font = makeRef<FnmFont>();
        font->load(openResource(entry.fileName));
        entry.font = font;
    }
    // Only the FNM branch sets a font, so a new entry with another extension ends here.
    if (!entry.font)
        fatalError("Unknown font type: %s", entry.fileName.c_str());
    // If several entries have the default role, the last in name order wins, as loadFonts walks a
    // sorted map.
    if (entry.role == FontRole::Default)
        fontTable().defaultFont = entry.font;
}

} // namespace

void registerFont(const NarrowString& name, const NarrowString& fileName, FontRole role) {
    fontTable().entries[name] = FontEntry{name, fileName, nullptr, role};
}

void loadFonts() {
    for (auto& [name, entry] : fontTable().entries)
        loadEntry(entry);
}

CountedRef<Font> defaultFont() {
    return fontTable().defaultFont;
}

CountedRef<Font> fontByName(const NarrowString& name) {
    const auto& entries = fontTable().entries;
    auto it = entries.find(name);
    // Only an unregistered name falls back to the default font.
    return it == entries.end() ? fontTable().defaultFont : it->second.font;
}

void clearFontRegistry() {
    fontTable().entries.clear();
    fontTable().defaultFont.reset();
}
