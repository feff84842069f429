// The water and patch clean-ups: what each finds, what mending leaves, and that mending is complete.
#include "game/randommap/LandCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/randommap/Autotile.h"
#include "tests/randommap/TileText.h"

namespace {

using Faults = std::vector<LandFault>;

// Faults are given in grid coordinates, so the drawing's upper left cell is {10, 20}. The lists
// are compared in order, and the finders go column by column, each column from the top: the marsh
// in an L gives (11, 21), (11, 22) and only then (12, 21).
struct FindCase {
    const char* name;
    std::vector<std::string> map; // placed at (10, 20), in water
    Faults water;
    Faults patch;
};

TEST(LandCheckTest, FindsTheCellsEachCleanUpWouldChange) {
    // A fault names the cell to change, not always the narrow spot itself. For the one-cell
    // channel at x = 11 it is the left bank at x = 10, which would turn to water. Between two
    // towns no bank can give way, so the water cell (11, 20) is named. In the two joined mountain
    // blocks only the shared cell (11, 21) is at fault.
    const FindCase cases[] = {
        {"a 2 x 2 island", {"..", ".."}, {}, {}},
        {"a channel one cell wide", {".~.", ".~.", ".~."}, {{10, 20}, {10, 21}, {10, 22}}, {}},
        {"land meeting across a corner between two shores", {".~", "~."}, {}, {}},
        {"water between land only across its corners", {".~~", "~~~", "~~."}, {{10, 20}}, {}},
        {"water between land beside it and across its far corners", {"~~.", ".~~", "~~~"}, {{10, 21}}, {}},
        {"a channel between two towns cannot be mended", {"t~t"}, {{11, 20}}, {}},
        {"a one-cell ridge of mountains", {".....", ".^^^.", "....."}, {}, {{11, 21}, {12, 21}, {13, 21}}},
        {"a 2 x 2 forest", {"....", ".TT.", ".TT.", "...."}, {}, {}},
        {"marsh in an L", {"....", ".%%.", ".%..", "...."}, {}, {{11, 21}, {11, 22}, {12, 21}}},
        {"mountains touching at a corner",
         {"......", ".^^...", ".^^...", "...^^.", "...^^.", "......"},
         {},
         {}},
        {"mountains 3 x 3 less a corner: an inner corner is kept",
         {".....", ".^^^.", ".^^^.", ".^^..", "....."},
         {},
         {}},
        {"mountains in two blocks joined across a corner", {"^^.", "^^^", ".^^"}, {}, {{11, 21}}},
    };
    for (const FindCase& c : cases) {
        TileGrid g = tileGridFromText(c.map, 10, 20);
        TileGrid copy = g;
        EXPECT_EQ(findWaterFaults(g), c.water) << c.name;
        EXPECT_EQ(findPatchFaults(g), c.patch) << c.name;
        // Finding only reports; the grid must come back unchanged.
        EXPECT_EQ(g, copy) << c.name;
    }
}

TEST(LandCheckTest, MendingWidensWaterAndDropsThinPatches) {
    TileGrid g =
        tileGridFromText({"......", ".^^^^.", "......", ".~....", ".~....", "......"}, 10, 20, kRawGrass);
    // Water is mended first because turning land into water can thin a patch. Dropping a patch
    // turns it into grass, which is still land, so the second step does not bring water faults
    // back.
    cleanUpWater(g);
    cleanUpPatches(g);
    EXPECT_TRUE(findWaterFaults(g).empty());
    EXPECT_TRUE(findPatchFaults(g).empty());
    for (int x = 11; x <= 14; ++x)
        EXPECT_EQ(tileAt(g, x, 21), kRawGrass) << x;
    // The first of the channel's two banks became water.
    EXPECT_EQ(tileAt(g, 10, 23), kRawWater);
    // One bank is enough: columns 10 and 11 now make a channel two cells wide, and the right bank
    // stays.
    EXPECT_EQ(tileAt(g, 12, 23), kRawGrass);
}

// Noise of water and grass off the outer three rows, the water mended, then patch noise on grass:
// the order in which the generator grows a continent.
TileGrid noiseGrid(unsigned seed) {
    // The standard fixes the sequence of mt19937 for a given seed, so the seed printed by a failed
    // check is enough to grow the same grid again.
    std::mt19937 random(seed);
    TileGrid g{};
    // About two cells in three become land. The loops stop at 3 and 60, which leaves three rows
    // and columns on each side untouched.
    for (int x = 3; x <= 60; ++x)
        for (int r = 3; r <= 60; ++r)
            setTile(g, x, r, random() % 3 ? kRawGrass : kRawWater);
    cleanUpWater(g);
    const std::uint8_t kinds[] = {kRawGrass, kRawMountains, kRawForest, kRawMarsh};
    // Patch kinds replace grass only, so the coastline mended above keeps its shape. Grass is one
    // of the four kinds, so about a quarter of the land stays plain.
    for (int x = 3; x <= 60; ++x)
        for (int r = 3; r <= 60; ++r)
            if (tileAt(g, x, r) == kRawGrass)
                setTile(g, x, r, kinds[random() % 4]);
    return g;
}

TEST(LandCheckTest, MendedGridsHaveNoFaultsLeftAndEveryShoreIsTiled) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TileGrid g = noiseGrid(seed);
        cleanUpPatches(g);
        // This holds after the patch clean-up too, although the water was mended before the
        // patches were even drawn.
        ASSERT_TRUE(findWaterFaults(g).empty()) << seed;
        ASSERT_TRUE(findPatchFaults(g).empty()) << seed;
        TileGrid tiled = autotile(g);
        // The binary search below needs these kinds in ascending order.
        const std::vector<int> kinds = autotileKinds();
        for (std::uint8_t cell : tiled)
            ASSERT_TRUE(std::binary_search(kinds.begin(), kinds.end(), cell))
                << seed << ": kind " << int(cell);
        // Land ends at 3 and 60, so its shore can lie at 2 and 61. Looking one cell further reads
        // 1 to 62, still inside the grid.
        for (int x = 2; x <= 61; ++x)
            for (int r = 2; r <= 61; ++r) {
                bool landBeside = false;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dr = -1; dr <= 1; ++dr)
                        landBeside |= !inTileFamily(kRawWater, tileAt(tiled, x + dx, r + dr));
                // Water that kept its raw kind must have no land on any of its eight sides,
                // corners included, because a shore tile is due even where land touches only a
                // corner.
                if (tileAt(tiled, x, r) == kRawWater) {
                    ASSERT_FALSE(landBeside) << seed << ": open water beside land at " << x << "," << r;
                }
            }
    }
}

} // namespace
