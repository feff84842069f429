// The channel walk: depth first, straight on before turning, every cleared cell restored on a dead end.
#include "game/randommap/ChannelCarver.h"

#include "game/randommap/RandomDraw.h"

namespace {

struct Step {
    int dx;
    int dr;
};

// Directions 1..8; 0 is unused. 1 and 2 move along r, 3 and 4 along x, 5..8 diagonally.
constexpr Step kDirections[9] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                 {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kNoDirection = 9;
// A walk deeper than this gives up: the channel would wander over most of the continent.
constexpr int kMaxDepth = 1000;

int opposite(int direction) {
    switch (direction) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return 0;
    }
}

struct SavedCell {
    GridCell cell;
    std::uint8_t value;
};

} // namespace

void ChannelCarver::carve(GridCell block) {
    for (int dx = 0; dx < 2; ++dx)
        for (int dr = 0; dr < 2; ++dr)
            m_grid.set(block.x + dx, block.r + dr, kRawWater);
    const int first = drawBelow(8) + 1;
    clearVisited();
    walk(block.x, block.r, first, 1);
    int second = 0;
    do
        second = drawBelow(9) + 1;
    while (second == first);
    clearVisited();
    if (second != kNoDirection)
        walk(block.x, block.r, second, 1);
}

bool ChannelCarver::blockHasCastle(int x, int r) const {
    return m_grid.at(x, r) == kRawCastle || m_grid.at(x + 1, r) == kRawCastle ||
           m_grid.at(x, r + 1) == kRawCastle || m_grid.at(x + 1, r + 1) == kRawCastle;
}

void ChannelCarver::widen(int x, int r, int direction) {
    // Across a course along r the pairs stand left and right of the block, otherwise above and below.
    const bool alongR = direction == 1 || direction == 2;
    const GridCell pairs[2][2] = {
        {alongR ? GridCell{x - 1, r} : GridCell{x, r - 1},
         alongR ? GridCell{x - 1, r + 1} : GridCell{x + 1, r - 1}},
        {alongR ? GridCell{x + 2, r} : GridCell{x, r + 2},
         alongR ? GridCell{x + 2, r + 1} : GridCell{x + 1, r + 2}},
    };
    for (const auto& pair : pairs) {
        // The chance is drawn before the castle test, so every step draws twice.
        const bool chance = drawBelow(10) >= 8;
        if (chance && m_grid.at(pair[0]) != kRawCastle && m_grid.at(pair[1]) != kRawCastle) {
            m_grid.set(pair[0], kRawWater);
            m_grid.set(pair[1], kRawWater);
        }
    }
}

bool ChannelCarver::walk(int x, int r, int direction, int depth) {
    if (!ContinentGrid::inner(x, r))
        return true;
    if (blockHasCastle(x, r) || m_visited[ContinentGrid::index(x, r)])
        return false;
    m_visited[ContinentGrid::index(x, r)] = true;
    if (depth > kMaxDepth)
        return false;

    const GridCell around[12] = {{x, r},     {x + 1, r},     {x, r + 1}, {x + 1, r + 1},
                                 {x - 1, r}, {x - 1, r + 1}, {x + 2, r}, {x + 2, r + 1},
                                 {x, r - 1}, {x + 1, r - 1}, {x, r + 2}, {x + 1, r + 2}};
    SavedCell saved[12];
    for (int i = 0; i < 12; ++i)
        saved[i] = {around[i], m_grid.at(around[i])};
    for (int i = 0; i < 4; ++i)
        m_grid.set(around[i], kRawWater);
    widen(x, r, direction);

    const Step ahead = kDirections[direction];
    if (walk(x + ahead.dx, r + ahead.dr, direction, depth + 1))
        return true;
    for (int turn = 1; turn <= 4; ++turn) {
        if (turn == direction || turn == opposite(direction))
            continue;
        const Step side = kDirections[turn];
        if (walk(x + side.dx, r + side.dr, direction, depth + 1))
            return true;
    }
    for (const SavedCell& cell : saved)
        m_grid.set(cell.cell, cell.value);
    return false;
}
