// A device root with the terrain kinds random maps use: ov.ini's "Terrains" and a 48 x 48 picture each.
#pragma once

#include <string>

#include "engine/core/Strings.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/support/TempFolder.h"

namespace terrain_fixture {

constexpr int kWalk = 1;
constexpr int kSwim = 2;
constexpr int kSlow = 4;
constexpr int kBridge = 8;

// The flags of the kinds the generator writes: water and shore Swim, grass, town, gate and marsh
// Walk (marsh also Slow), castle walls, mountains and forest none.
inline int fixtureFlags(int kind) {
    if (kind == 0 || kind == 1 || (kind >= 56 && kind <= 66))
        return kSwim | kBridge;
    if (kind == 3 || kind == 13 || kind == 14)
        return kWalk;
    if (kind == 4 || (kind >= 44 && kind <= 55))
        return kWalk | kSlow;
    return 0;
}

inline bool fixtureKind(int kind) {
    return kind <= 14 || (kind >= 20 && kind <= 66);
}

// The 5-6-5 colour of a kind's picture: distinct per kind.
inline std::uint16_t fixtureColour(int kind) {
    return static_cast<std::uint16_t>(0x0841 * (kind % 31) + kind * 3);
}

// Writes ov.ini with those "Terrains" and a solid picture per kind into the root.
inline void writeTerrainRoot(const testing_support::TempDeviceRoot& root) {
    std::string ini = "Terrains {\n";
    for (int kind = 0; kind < 128; ++kind) {
        if (!fixtureKind(kind))
            continue;
        const int flags = fixtureFlags(kind);
        ini += formatString("  %03d { Walk = %d Swim = %d Slow = %d Bridge = %d Color = \"%06X\" }\n", kind,
                            flags & kWalk ? 1 : 0, flags & kSwim ? 1 : 0, flags & kSlow ? 1 : 0,
                            flags & kBridge ? 1 : 0, 0x101010 * (kind % 15) + 1);
        root.put(formatString("Terr/%03d.s16", kind), solidS16File(48, 48, fixtureColour(kind)));
    }
    root.put("ov.ini", ini + "}\n");
}

} // namespace terrain_fixture
