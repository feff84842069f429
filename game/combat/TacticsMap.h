// The battlefield tiles by id (ground and obstacle pictures), read once from "TacticsMap".
#pragma once

#include "engine/core/Strings.h"

struct TacticsTile {
    bool free = false; // kept as the data give it; only id 0 is open ground on the field
    NarrowString image;
};

namespace TacticsMap {

// Fills the table from the children of the root's "TacticsMap", one tile per child node named by
// its id. Bad data ends the program: a missing node, an id outside the byte range or given twice, a
// child without a text "Img", and a siege cell ("CX", "CY") off the battlefield.
void loadTiles();
void clear();
// The tile of an id; an id without one ends the program.
const TacticsTile& tile(int id);
// The id a child name stands for: its leading decimal digits (0 for none), held to the int range.
int tileId(const NarrowString& name);

} // namespace TacticsMap
