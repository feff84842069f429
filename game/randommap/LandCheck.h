// The clean-ups that keep land drawable by the shore and patch tiles, and the same rules as checks.
#pragma once

#include <vector>

#include "game/randommap/TileGrid.h"

// A cell that a clean-up rule hits.
struct LandFault {
    int x = 0;
    int r = 0;

    bool operator==(const LandFault&) const = default;
    auto operator<=>(const LandFault&) const = default;
};

// Water one cell wide, or touching land only across a corner, cannot be drawn by the shore tiles: the
// water clean-up turns plain land beside it into water, sweep after sweep until none changes.
void cleanUpWater(TileGrid& grid);
// Patches of mountains, forest and marsh must be made of full 2 x 2 blocks of their kind: the patch
// clean-up turns patch cells that are not into plain land, sweep after sweep until none changes.
void cleanUpPatches(TileGrid& grid);

// The cells that the first sweep of each clean-up would change, in x-then-r order, nothing changed.
// Water that the clean-up cannot mend (no plain land beside it to take) is named by the water cell.
std::vector<LandFault> findWaterFaults(const TileGrid& grid);
std::vector<LandFault> findPatchFaults(const TileGrid& grid);
