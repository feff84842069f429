// The working grid of one generated continent: the map makers' 64 x 64 grid with the generator's counts.
#pragma once

#include <cassert>

#include "game/randommap/TileGrid.h"

// x is the map's X (0..63), r = 63 - the map's Y, i.e. the row of the ".ovmap" file.
struct GridCell {
    int x = 0;
    int r = 0;

    bool operator==(const GridCell&) const = default;
};

// A bonus, army or teacher spot, or the free cell beside a town, while the continent grows; plain
// land again before tiling.
constexpr std::uint8_t kReservedCell = 255;

// Rows and columns 0-2 and 61-63 stay water; land grows only in x, r 3..60.
constexpr int kInnerFirst = 3;
constexpr int kInnerLast = 60;

class ContinentGrid {
public:
    static constexpr int kCells = kTileGridSide * kTileGridSide;

    static bool inner(int x, int r) {
        return x >= kInnerFirst && x <= kInnerLast && r >= kInnerFirst && r <= kInnerLast;
    }
    static int index(int x, int r) { return x * kTileGridSide + r; }

    // A cell outside the grid reads as water, so edge scans need no bounds of their own.
    std::uint8_t at(int x, int r) const { return tileAt(m_tiles, x, r); }
    std::uint8_t at(GridCell c) const { return at(c.x, c.r); }
    void set(int x, int r, std::uint8_t value) {
        assert(inTileGrid(x, r));
        setTile(m_tiles, x, r, value);
    }
    void set(GridCell c, std::uint8_t value) { set(c.x, c.r, value); }

    // The number of nonzero cells of the inner area.
    int landCount() const;
    // The number of inner cells equal to `kind`.
    int countOf(std::uint8_t kind) const;

    TileGrid& tiles() { return m_tiles; }
    const TileGrid& tiles() const { return m_tiles; }

private:
    TileGrid m_tiles{};
};
