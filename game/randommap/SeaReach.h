// The sea of a continent (water joined to the outer band) and the ways to it over land and marsh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/randommap/ContinentGrid.h"

class SeaReach {
public:
    // Marks the sea of the grid as it is now; later changes to the grid are read, not re-marked.
    explicit SeaReach(const ContinentGrid& grid);

    // Water joined to the outer band (a pond left by a failed carve is not the sea); every cell
    // outside the grid counts as sea.
    bool isSea(int x, int r) const;
    bool isSea(GridCell c) const { return isSea(c.x, c.r); }
    // Whether the cell is plain land or marsh (or, for the start only, a reserved spot) with a way
    // over plain land and marsh to a sea cell; the eight neighbours of a cell count as joined.
    bool reachable(GridCell start);

private:
    void markSea();

    const ContinentGrid& m_grid;
    std::array<bool, ContinentGrid::kCells> m_sea{};
    // A flood's cells carry its stamp, so no flood clears the grid.
    std::array<std::uint32_t, ContinentGrid::kCells> m_seen{};
    std::uint32_t m_stamp = 0;
    std::vector<GridCell> m_pending;
};

// Digs from `start` in random directions through land and patches (kinds 2 and 5 become plain land)
// until the sea is reachable from where it stands. False when that took more than 4096 steps.
bool digCorridor(ContinentGrid& grid, SeaReach& reach, GridCell start);
