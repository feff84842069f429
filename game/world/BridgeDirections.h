// The four ways a bridge can run from the hero's cell, each with the configuration key of the
// terrain kind it is built of; the names are also the bridge form's buttons.
#pragma once

struct BridgeDirection {
    const char* name;
    int dx;
    int dy;
    // "Horizontal" or "Vertical" under "Spells.Adventure.BridgeSpell".
    const char* axis;
};

// The map's y grows upwards, so "Down" lowers y.
inline constexpr BridgeDirection BridgeDirections[] = {
    {"Left", -1, 0, "Horizontal"},
    {"Right", 1, 0, "Horizontal"},
    {"Down", 0, -1, "Vertical"},
    {"Up", 0, 1, "Vertical"},
};
