// A continent drawn as text: read into the raw grid, with every place the tiles could not draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/randommap/TileGrid.h"

// The grass under a sign, with its signpost: walked like grass, kept as it is by the tiling.
inline constexpr std::uint8_t kSignpost = 15;

// One refusal, at a 1-based line (line 1 is the top row, y = 63) and column (column 1 is x = 0).
struct MapTextProblem {
    int line = 0;
    int column = 0;
    std::string text;
};

struct MapText {
    // Raw kinds: castles stamped as blobs with their gates as grass, not yet tiled.
    TileGrid raw{};
    // In line and column order; the grid is usable only when there are none.
    std::vector<MapTextProblem> problems;
};

// Reads 64 lines of 64 symbols: "~" water, "." grass, "^" mountains, "T" forest, "%" marsh, "t" a
// town, "C" a castle's centre (its blob covers the three cells of its row and of the row above, its
// gate is the cell below). Lines may end in LF or CR LF.
MapText readMapText(const std::string& text);
