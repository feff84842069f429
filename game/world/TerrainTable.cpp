// Reading the terrain kinds and their palette from "TerrPal" and "Terrains".
#include "game/world/TerrainTable.h"

#include "engine/core/FatalError.h"

namespace {

// Fills the terrain table from the configuration in two passes: first the palette of colour names,
// then the numbered children of "Terrains", whose colours may use those names. Loading starts with
// a reset, so a kind the configuration leaves out stays zero and isDefined reports it as absent.
// Malformed colours and kind numbers are fatal, while absent flags and colours get defaults.
constexpr DWORD kFallbackColor = 0xFFA00000;

bool readString(const Dispatcher& node, const char* key, NarrowString& out) {
    ConfigValue* value = Dispatcher::findValue(&node, key);
    return value && value->getString(out);
}

// A missing key, a value that yields no integer and a plain 0 all count as "not set".
bool readNonZero(const Dispatcher& node, const char* key) {
    int value = 0;
    ConfigValue* found = Dispatcher::findValue(&node, key);
    return found && found->getInt(value) && value != 0;
}

DWORD requireColor(const NarrowString& text, const NarrowString& path) {
    DWORD color = 0;
    if (!parseTerrainColor(text, color))
        fatalError("Invalid color '%s' in %s", text.c_str(), path.c_str());
    return color;
}

// A child name read as a kind number: decimal digits only (leading zeros allowed), at most 127.
// Anything else would index outside the table.
bool parseKindNumber(const NarrowString& name, int& out) {
    if (name.empty())
        return false;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return false;
        // The limit is tested after each digit, so n is below 128 before every multiplication and
        // a long name cannot overflow it. "128" goes 1, 12, 128 and is refused; "007" gives 7.
        n = n * 10 + (c - '0');
        if (n >= TerrainTable::kCount)
            return false;
    }
    out = n;
    return true;
}

TerrainPalette readPalette(const Dispatcher* root) {
    TerrainPalette palette;
    // The palette is optional: without it, terrain colours must be hexadecimal or absent.
    CountedRef<Dispatcher> pal = Dispatcher::findNode(root, "TerrPal");
    if (!pal)
        return palette;
    for (NarrowString name = pal->firstChildName(); !name.empty(); name = pal->nextChildName(name)) {
        CountedRef<ConfigObject> child = pal->findChild(name);
        Dispatcher* entry = child->asDispatcher();
        NarrowString text;
        // An entry without a "Color" adds no name to the palette.
        if (entry && readString(*entry, "Color", text))
            palette[name] = requireColor(text, "TerrPal." + name);
    }
    return palette;
}

} // namespace

bool parseTerrainColor(const NarrowString& text, DWORD& out) {
    if (text.empty() || text.size() > 8)
        return false;
    DWORD value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Each digit takes four bits, so the eight allowed digits exactly fill the 32-bit value.
        // "A0" gives 10, then 10 x 16 + 0 = 160.
        value = value << 4 | DWORD(digit);
    }
    // Written only on success; a refused text leaves the caller's value alone.
    out = value;
    return true;
}

void TerrainKind::load(const Dispatcher& node, const TerrainPalette& palette, const NarrowString& path) {
    flags = 0;
    // The order must match the kTerrain flags, as position i sets bit 1 << i: "Slow" at 2 gives 4,
    // and "Walk" with "Slow" gives 5.
    const char* names[] = {"Walk", "Swim", "Slow", "Bridge"};
    for (int i = 0; i < 4; ++i)
        if (readNonZero(node, names[i]))
            flags |= 1 << i;
    NarrowString text;
    if (readString(node, "Color", text)) {
        // Palette names are tried first, so a name that also reads as hexadecimal takes its
        // palette colour.
        auto named = palette.find(text);
        color = named != palette.end() ? named->second : requireColor(text, path);
    } else {
        auto fallback = palette.find("Default");
        color = fallback != palette.end() ? fallback->second : kFallbackColor;
    }
    // Forces full alpha: "00FF00" becomes 0xFF00FF00. Even black ends up nonzero, which isDefined
    // depends on.
    color |= 0xFF000000;
}

TerrainTable& TerrainTable::instance() {
    static TerrainTable table;
    return table;
}

void TerrainTable::reset() {
    m_kinds.fill(TerrainKind{});
}

void TerrainTable::load() {
    load(rootDispatcher());
}

void TerrainTable::load(const Dispatcher* root) {
    reset();
    const TerrainPalette palette = readPalette(root);
    CountedRef<Dispatcher> terrains = Dispatcher::findNode(root, "Terrains");
    if (!terrains)
        fatalError("Not found 'Terrains' node");
    for (NarrowString name = terrains->firstChildName(); !name.empty();
         name = terrains->nextChildName(name)) {
        CountedRef<ConfigObject> child = terrains->findChild(name);
        Dispatcher* entry = child->asDispatcher();
        // Children that are not nodes are passed over before their names are checked, so they may
        // have any name.
        if (!entry)
            continue;
        int n = 0;
        if (!parseKindNumber(name, n))
            fatalError("Invalid terrain number '%s' in Terrains", name.c_str());
        // "7" and "07" reach the same entry, and the one read later replaces the earlier.
        m_kinds[n].load(*entry, palette, "Terrains." + name);
    }
}
