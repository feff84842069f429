// The terrain kinds of the adventure map: what each kind lets the hero do, and its overview colour.
#pragma once

#include <array>
#include <map>

#include "engine/core/Dispatcher.h"
#include "platform/Types.h"

// Flags of a terrain kind.
constexpr int kTerrainWalk = 1;   // the hero may enter on foot
constexpr int kTerrainSwim = 2;   // a boat may enter
constexpr int kTerrainSlow = 4;   // entering on foot takes the rest of the day
constexpr int kTerrainBridge = 8; // the bridge spell may make it passable

// Colour names of "TerrPal" and their ARGB values, alive only while the table loads.
using TerrainPalette = std::map<NarrowString, DWORD>;

struct TerrainKind {
    int flags = 0;
    // ARGB; a kind read from the configuration always has alpha FF, one never read is 0.
    DWORD color = 0;

    // Fills the kind from its "Terrains" child `node`; `path` names that child in fatal texts.
    void load(const Dispatcher& node, const TerrainPalette& palette, const NarrowString& path);
};

class TerrainTable {
public:
    static constexpr int kCount = 128;

    static TerrainTable& instance();

    int count() const { return kCount; }
    // A copy of entry n, 0 <= n < 128.
    TerrainKind kind(int n) const { return m_kinds[n]; }
    // Whether "Terrains" defined kind n (a defined kind's colour carries alpha FF).
    bool isDefined(int n) const { return n >= 0 && n < kCount && m_kinds[n].color != 0; }

    // Reads "TerrPal" and "Terrains" of the root configuration; every entry starts again from zero.
    void load();
    // The same from another root (the data check, tests).
    void load(const Dispatcher* root);
    // Every entry back to zero.
    void reset();

private:
    std::array<TerrainKind, kCount> m_kinds{};
};

// Reads a colour text of 1 to 8 hexadecimal digits; false for anything else.
bool parseTerrainColor(const NarrowString& text, DWORD& out);
