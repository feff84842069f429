// Water channels: from a 2 x 2 block two random walks that keep their course only when they reach the sea.
#pragma once

#include <array>

#include "game/randommap/ContinentGrid.h"

class ChannelCarver {
public:
    explicit ChannelCarver(ContinentGrid& grid) : m_grid(grid) {}

    // Makes the block with top-left cell `block` water, then walks a channel from it in a random
    // direction and a second one in another direction (or none).
    void carve(GridCell block);

private:
    // True when the walk from (x, r) reached the border area; a failed walk restores what it cleared.
    bool walk(int x, int r, int direction, int depth);
    // Two in ten chances per side of clearing the pair of cells beside the block, across its course.
    void widen(int x, int r, int direction);
    bool blockHasCastle(int x, int r) const;
    void clearVisited() { m_visited.fill(false); }

    ContinentGrid& m_grid;
    std::array<bool, ContinentGrid::kCells> m_visited{};
};
