// The field of a castle's siege: the castle's pieces where the tactics map puts them, and the fixed
// cells where the besiegers and the garrison stand.
#pragma once

#include "engine/core/Geometry.h"
#include "game/combat/TacticsGrid.h"
#include "game/world/Army.h"

// The starting cells by side (0 the hero, who besieges; 1 the garrison) and army slot.
constexpr Point kSiegeStartCells[2][Army::kSlots] = {{{2, 4}, {3, 4}, {3, 3}, {2, 3}, {1, 3}},
                                                     {{2, 0}, {3, 0}, {1, 0}, {4, 0}, {2, 1}}};

// Open ground, then the id of every child node of the root's "TacticsMap" that holds an int "CX" and
// an int "CY" on that cell; a later child on the same cell wins. No path test follows: the field is
// as the data give it. Without "TacticsMap" the program ends.
void placeSiegeObstacles(TacticsGrid& grid);
