// A continent's terrain as the map makers hold it: 64 x 64 cells addressed by (x, r).
#pragma once

#include <array>
#include <cstdint>

// x is the map's X (0..63) and r = 63 - the map's Y, the row of a terrain file; cell (x, r) is
// stored at x * 64 + r.
using TileGrid = std::array<std::uint8_t, 64 * 64>;

constexpr int kTileGridSide = 64;

// The raw kinds a continent is made of before tiling.
constexpr std::uint8_t kRawWater = 0;
constexpr std::uint8_t kRawMountains = 2;
constexpr std::uint8_t kRawGrass = 3;
constexpr std::uint8_t kRawMarsh = 4;
constexpr std::uint8_t kRawForest = 5;
constexpr std::uint8_t kRawCastle = 7;
constexpr std::uint8_t kRawTown = 14;

inline bool inTileGrid(int x, int r) {
    return static_cast<unsigned>(x) < kTileGridSide && static_cast<unsigned>(r) < kTileGridSide;
}
// A cell outside the grid reads as open water, so the neighbour rules need no bounds of their own.
inline std::uint8_t tileAt(const TileGrid& grid, int x, int r) {
    return inTileGrid(x, r) ? grid[x * kTileGridSide + r] : kRawWater;
}
inline void setTile(TileGrid& grid, int x, int r, std::uint8_t value) {
    grid[x * kTileGridSide + r] = value;
}

// Whether `cell` belongs to the family of the raw patch kind 2, 4 or 5 (the raw kind or one of its
// twelve tiles), or, for kind 0, to the water family (open water or a shore tile).
bool inTileFamily(std::uint8_t raw, std::uint8_t cell);

// The terrain file's bytes: byte r * 64 + x holds cell (x, r).
std::array<std::uint8_t, 64 * 64> terrainFileBytes(const TileGrid& grid);
