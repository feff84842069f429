// Family tests and the terrain-file layout of the map makers' grid.
#include "game/randommap/TileGrid.h"

// Tells which cell values count as one kind of terrain, and turns the grid's column order into the
// row order of a terrain file.
bool inTileFamily(std::uint8_t raw, std::uint8_t cell) {
    switch (raw) {
    case kRawWater:
        return cell == 0 || cell == 1 || (cell >= 56 && cell <= 66);
    case kRawMountains:
        return cell == 2 || (cell >= 20 && cell <= 31);
    case kRawForest:
        return cell == 5 || (cell >= 32 && cell <= 43);
    case kRawMarsh:
        return cell == 4 || (cell >= 44 && cell <= 55);
    default:
        return cell == raw;
    }
}

std::array<std::uint8_t, 64 * 64> terrainFileBytes(const TileGrid& grid) {
    std::array<std::uint8_t, 64 * 64> bytes{};
    // Cell (2, 1) is read from 2 * 64 + 1 = 129 and written to byte 1 * 64 + 2 = 66.
    for (int x = 0; x < kTileGridSide; ++x)
        for (int r = 0; r < kTileGridSide; ++r)
            bytes[r * kTileGridSide + x] = tileAt(grid, x, r);
    return bytes;
}
