// Floods over the eight neighbours: the sea from the outer band, and from a spot to the first sea cell.
#include "game/randommap/SeaReach.h"

#include "game/randommap/RandomDraw.h"

namespace {

// Marks the water joined to the outer band once, when a SeaReach is built, then answers from that
// mark whether a cell is sea and whether a land cell has a way to it. digCorridor asks reachable
// at each step and turns patches into plain land until the answer is yes. SeaReach holds a
// reference to the grid, so land dug later counts in the next flood without building the object
// again.
constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// A corridor that wanders this long has met a place it cannot dig out of.
constexpr int kCorridorSteps = 4096;

bool passable(std::uint8_t value) {
    return value == kRawGrass || value == 4;
}

bool diggable(std::uint8_t value) {
    return value == 2 || value == kRawGrass || value == 4 || value == 5;
}

bool inOuterBand(int x, int r) {
    return !ContinentGrid::inner(x, r);
}

} // namespace

SeaReach::SeaReach(const ContinentGrid& grid) : m_grid(grid) {
    markSea();
}

void SeaReach::markSea() {
    // Raw cells and plain indices: the floods run for every spot of every growth.
    const std::uint8_t* cells = m_grid.tiles().data();
    m_pending.clear();
    for (int x = 0; x < kTileGridSide; ++x)
        for (int r = 0; r < kTileGridSide; ++r) {
            const int i = ContinentGrid::index(x, r);
            if (inOuterBand(x, r) && cells[i] == kRawWater) {
                // A cell is marked when it is pushed, not when it is popped, so it enters the list
                // at most once.
                m_sea[i] = true;
                m_pending.push_back({x, r});
            }
        }
    while (!m_pending.empty()) {
        const GridCell c = m_pending.back();
        m_pending.pop_back();
        for (const auto& d : kNeighbours) {
            const int x = c.x + d[0];
            const int r = c.r + d[1];
            if (!inTileGrid(x, r))
                continue;
            const int i = ContinentGrid::index(x, r);
            if (!m_sea[i] && cells[i] == kRawWater) {
                m_sea[i] = true;
                m_pending.push_back({x, r});
            }
        }
    }
}

bool SeaReach::isSea(int x, int r) const {
    if (!inTileGrid(x, r))
        return true;
    const int i = ContinentGrid::index(x, r);
    // The mark dates from construction, so the cell is read again: marked water that has since
    // become land is no longer sea.
    return m_sea[i] && m_grid.tiles()[i] == kRawWater;
}

bool SeaReach::reachable(GridCell start) {
    const std::uint8_t* cells = m_grid.tiles().data();
    const std::uint8_t value = m_grid.at(start);
    // A reserved cell may start a flood, but passable refuses it, so no way leads through another
    // reserved spot.
    if (!passable(value) && value != kReservedCell)
        return false;
    // A new stamp makes the marks of earlier floods stale at once. The array starts at 0 and the
    // first flood uses 1, so no cell looks seen beforehand.
    ++m_stamp;
    m_pending.clear();
    m_seen[ContinentGrid::index(start.x, start.r)] = m_stamp;
    m_pending.push_back(start);
    while (!m_pending.empty()) {
        const GridCell c = m_pending.back();
        m_pending.pop_back();
        for (const auto& d : kNeighbours) {
            const int x = c.x + d[0];
            const int r = c.r + d[1];
            // Outside the grid is the open sea.
            if (!inTileGrid(x, r))
                return true;
            const int i = ContinentGrid::index(x, r);
            if (m_sea[i] && cells[i] == kRawWater)
                return true;
            if (m_seen[i] != m_stamp && passable(cells[i])) {
                m_seen[i] = m_stamp;
                m_pending.push_back({x, r});
            }
        }
    }
    return false;
}

// `reach` must have been built on this same `grid`, or its floods would not see the cells dug
// here.
bool digCorridor(ContinentGrid& grid, SeaReach& reach, GridCell start) {
    int k = drawBelow(8);
    GridCell at = start;
    for (int step = 0; step < kCorridorSteps; ++step) {
        if (reach.reachable(at))
            return true;
        const GridCell next{at.x + kNeighbours[k][0], at.r + kNeighbours[k][1]};
        const std::uint8_t value = grid.at(next);
        // The direction is kept until a cell refuses digging, so the corridor runs straight
        // between turns. A redraw moves nothing but still uses up a step, which keeps the loop
        // bounded.
        if (!diggable(value)) {
            k = drawBelow(8);
            continue;
        }
        if (value == 2 || value == 5)
            grid.set(next, kRawGrass);
        at = next;
    }
    return false;
}
