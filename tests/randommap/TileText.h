// Test helper: small terrain maps written as text, one line a row r, one character a cell x.
#pragma once

#include <string>
#include <vector>

#include "game/randommap/TileGrid.h"

// "~" water, "." grass, "^" mountains, "T" forest, "%" marsh, "t" town, "#" a raw castle cell. The
// text's first character goes to (x0, r0); every other cell is `fill`.
inline TileGrid tileGridFromText(const std::vector<std::string>& lines, int x0, int r0,
                                 std::uint8_t fill = kRawWater) {
    TileGrid g;
    g.fill(fill);
    for (int dr = 0; dr < int(lines.size()); ++dr)
        for (int dx = 0; dx < int(lines[dr].size()); ++dx) {
            std::uint8_t kind = fill;
            switch (lines[dr][dx]) {
            case '~':
                kind = kRawWater;
                break;
            case '.':
                kind = kRawGrass;
                break;
            case '^':
                kind = kRawMountains;
                break;
            case 'T':
                kind = kRawForest;
                break;
            case '%':
                kind = kRawMarsh;
                break;
            case 't':
                kind = kRawTown;
                break;
            case '#':
                kind = kRawCastle;
                break;
            }
            setTile(g, x0 + dx, r0 + dr, kind);
        }
    return g;
}

// The kinds of a w x h window at (x0, r0), one row a vector.
inline std::vector<std::vector<int>> tileWindow(const TileGrid& g, int x0, int r0, int w, int h) {
    std::vector<std::vector<int>> rows(h);
    for (int dr = 0; dr < h; ++dr)
        for (int dx = 0; dx < w; ++dx)
            rows[dr].push_back(tileAt(g, x0 + dx, r0 + dr));
    return rows;
}
