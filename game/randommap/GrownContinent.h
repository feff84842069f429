// One continent as the generator grew it: its grid and the positions its map.ini block lists.
#pragma once

#include <vector>

#include "game/randommap/ContinentGrid.h"

struct GrownContinent {
    ContinentGrid grid;
    // Castle centres, the king's castle last on the first continent.
    std::vector<GridCell> castles;
    // Town j belongs to castle j.
    std::vector<GridCell> towns;
    // Bonus spots, the spell teacher's spot last on the first continent.
    std::vector<GridCell> bonuses;
    std::vector<GridCell> armies;
};

// The gate of the castle with centre `centre`: the cell below it.
inline GridCell castleGate(GridCell centre) {
    return {centre.x, centre.r + 1};
}
