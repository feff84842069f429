// Autotiling: the tiles each small map gets, castles, patches and shores.
#include "game/randommap/Autotile.h"

#include <gtest/gtest.h>

#include "game/randommap/LandCheck.h"
#include "tests/randommap/TileText.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// The map and the tiles cover the same cells, row by row. The loops take height and width from the
// tiles and read the first row for the width, so tiles may not be empty and its rows must be
// equally long.
struct TileCase {
    const char* name;
    std::vector<std::string> map; // placed at (10, 20) in grass
    Rows tiles;                   // the same window after tiling
};

TEST(AutotileTest, PatchesGetTheirCornerEdgeAndInteriorTiles) {
    // A patch cell with its own kind on all eight sides gets the interior tile, as the middle of
    // the 3 x 3 marsh does with 4. The sides and corners where other land begins choose the edge
    // tiles. Another patch kind counts as other land: in the side by side case mountains and
    // forest each get a closed outline.
    const TileCase cases[] = {
        {"mountains 2 x 2: four outer corners", {"^^", "^^"}, {{20, 25}, {21, 26}}},
        {"marsh 3 x 3", {"%%%", "%%%", "%%%"}, {{44, 45, 46}, {47, 4, 48}, {49, 50, 51}}},
        {"forest 4 x 3: the bottom edge keeps the raw kind",
         {"TTTT", "TTTT", "TTTT"},
         {{32, 33, 33, 34}, {35, 36, 36, 37}, {38, 5, 5, 39}}},
        {"mountains with a notch: an inner corner",
         {"^^..", "^^..", "^^^^", "^^^^"},
         {{20, 25, 3, 3}, {23, 24, 3, 3}, {23, 29, 22, 25}, {21, 2, 2, 26}}},
        {"forest notch below left",
         {"TTTT", "TTTT", "..TT", "..TT"},
         {{32, 33, 33, 34}, {38, 5, 42, 37}, {3, 3, 35, 37}, {3, 3, 38, 39}}},
        {"marsh notches above left and below right",
         {"..%%", "..%%", "%%%%", "%%%%", "%%..", "%%.."},
         {{3, 3, 44, 46},
          {3, 3, 47, 48},
          {44, 45, 52, 48},
          {47, 55, 50, 51},
          {47, 48, 3, 3},
          {49, 51, 3, 3}}},
        {"two kinds side by side", {"^^TT", "^^TT"}, {{20, 25, 32, 34}, {21, 26, 38, 39}}},
        {"towns and grass are kept", {".t.", "ttt"}, {{3, 14, 3}, {14, 14, 14}}},
    };
    for (const TileCase& c : cases) {
        TileGrid raw = tileGridFromText(c.map, 10, 20, kRawGrass);
        TileGrid tiled = autotile(raw);
        int h = int(c.tiles.size()), w = int(c.tiles[0].size());
        EXPECT_EQ(tileWindow(tiled, 10, 20, w, h), c.tiles) << c.name;
        // The cell diagonally above left of the window must still be grass, since patches change
        // their own cells and not the grass around them.
        EXPECT_EQ(tileAt(tiled, 9, 19), kRawGrass) << c.name;
    }
}

TEST(AutotileTest, ACastleBlobBecomesSevenTilesAroundItsCentre) {
    // Centre (10, 20): the blob covers rows 19 and 20, the gate (plain land) is (10, 21).
    TileGrid raw = tileGridFromText({"###", "###", "..."}, 9, 19, kRawGrass);
    TileGrid tiled = autotile(raw);
    // The six blob cells are numbered down each column, 7 and 8, 9 and 10, 11 and 12. The seventh
    // tile, 13, replaces the grass of the gate, while the cells left and right of the gate stay
    // grass, 3.
    EXPECT_EQ(tileWindow(tiled, 9, 19, 3, 3), (Rows{{7, 9, 11}, {8, 10, 12}, {3, 13, 3}}));
}

TEST(AutotileTest, ShoreTilesAroundLand) {
    // Shore tiles go on the water cells and the land keeps its own tile. A water cell that meets
    // land only across its lower right corner gets 66: the cell above left of the single land
    // cell, and also (11, 21) in the bay. Its right neighbour (12, 21) has land to the right and
    // below and gets 62.
    const TileCase cases[] = {
        {"a single land cell", {"~~~", "~.~", "~~~"}, {{66, 1, 65}, {60, 3, 59}, {64, 57, 63}}},
        {"a 2 x 2 island",
         {"~~~~", "~..~", "~..~", "~~~~"},
         {{66, 1, 1, 65}, {60, 3, 3, 59}, {60, 3, 3, 59}, {64, 57, 57, 63}}},
        {"a bay: water with land on two sides",
         {"~~~..", "~~~..", "~~...", ".....", "....."},
         {{0, 0, 60, 3, 3}, {0, 66, 62, 3, 3}, {1, 62, 3, 3, 3}, {3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}}},
        {"a lake",
         {".....", ".~~~.", ".~~~.", ".~~~.", "....."},
         {{3, 3, 3, 3, 3}, {3, 56, 57, 58, 3}, {3, 59, 0, 60, 3}, {3, 61, 1, 62, 3}, {3, 3, 3, 3, 3}}},
        {"patches are land to the shore", {"~~", "~^"}, {{66, 1}, {60, 20}}},
    };
    for (const TileCase& c : cases) {
        TileGrid raw = tileGridFromText(c.map, 10, 20, kRawWater);
        TileGrid tiled = autotile(raw);
        int h = int(c.tiles.size()), w = int(c.tiles[0].size());
        EXPECT_EQ(tileWindow(tiled, 10, 20, w, h), c.tiles) << c.name;
    }
}

TEST(AutotileTest, LandBesideTheGridsEdgeGetsItsShoreInsideTheGrid) {
    TileGrid raw;
    raw.fill(kRawWater);
    setTile(raw, 1, 1, kRawGrass);
    setTile(raw, 0, 40, kRawGrass);
    TileGrid tiled = autotile(raw);
    // The land at (1, 1) gets the same ring as a single land cell further in, so shore tiles have
    // to reach column 0 and row 0: 66 at the corner, 1 above the land, 60 to its left.
    EXPECT_EQ(tileAt(tiled, 0, 0), 66);
    EXPECT_EQ(tileAt(tiled, 1, 0), 1);
    EXPECT_EQ(tileAt(tiled, 0, 1), 60);
    EXPECT_EQ(tileAt(tiled, 2, 2), 63);
    // Land in the outermost column is never scanned: maps keep land off the outer rows anyway.
    EXPECT_EQ(tileAt(tiled, 1, 40), 0);
}

TEST(AutotileTest, TheInputIsLeftAsItWas) {
    // A mountain cell in water would show a write into the input both ways, by a patch tile on the
    // cell itself and by shore tiles around it.
    TileGrid raw = tileGridFromText({"~~~", "~^~", "~~~"}, 30, 30, kRawWater);
    TileGrid copy = raw;
    (void)autotile(raw);
    EXPECT_EQ(raw, copy);
}

TEST(TerrainFileBytesTest, RowsOfTheFileAreTheGridsR) {
    // The byte index is r * 64 + x, so (63, 1) lands at 64 + 63 = 127. With x and r swapped the 9
    // from (5, 0) would be at 320 instead of 5.
    TileGrid g{};
    setTile(g, 5, 0, 9);
    setTile(g, 0, 63, 8);
    setTile(g, 63, 1, 7);
    auto bytes = terrainFileBytes(g);
    EXPECT_EQ(bytes[5], 9);
    EXPECT_EQ(bytes[63 * 64], 8);
    EXPECT_EQ(bytes[64 + 63], 7);
}

} // namespace
