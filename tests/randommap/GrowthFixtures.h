// Small grids for the growth tests: a continent of plain land, rings of one kind around a cell.
#pragma once

#include <cstdlib>

#include "game/randommap/ContinentGrid.h"

namespace growth_fixture {

// Water in the outer band, plain land in the inner area.
inline ContinentGrid plainContinent() {
    ContinentGrid grid;
    for (int x = kInnerFirst; x <= kInnerLast; ++x)
        for (int r = kInnerFirst; r <= kInnerLast; ++r)
            grid.set(x, r, kRawGrass);
    return grid;
}

// Sets every cell at Chebyshev distance `distance` from `centre` to `kind`.
inline void ring(ContinentGrid& grid, GridCell centre, int distance, std::uint8_t kind) {
    for (int dx = -distance; dx <= distance; ++dx)
        for (int dr = -distance; dr <= distance; ++dr)
            if (std::abs(dx) == distance || std::abs(dr) == distance)
                grid.set(centre.x + dx, centre.r + dr, kind);
}

// The cells where two grids differ.
inline int differences(const ContinentGrid& a, const ContinentGrid& b) {
    int count = 0;
    for (int i = 0; i < ContinentGrid::kCells; ++i)
        count += a.tiles()[i] != b.tiles()[i];
    return count;
}

} // namespace growth_fixture
