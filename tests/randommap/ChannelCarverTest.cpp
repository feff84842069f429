// Carving channels: kept only when they reach the border area, undone completely otherwise.
#include <gtest/gtest.h>

#include "game/randommap/ChannelCarver.h"
#include "platform/Crt.h"
#include "tests/randommap/GrowthFixtures.h"

using namespace growth_fixture;

namespace {

bool isWaterBlock(const ContinentGrid& grid, GridCell c) {
    return grid.at(c.x, c.r) == kRawWater && grid.at(c.x + 1, c.r) == kRawWater &&
           grid.at(c.x, c.r + 1) == kRawWater && grid.at(c.x + 1, c.r + 1) == kRawWater;
}

} // namespace

TEST(ChannelCarver, BlockRingedByCastleCellsLeavesOnlyItsOwnBlockAsWater) {
    for (unsigned seed : {1u, 2u, 77u, 3599u}) {
        ContinentGrid grid = plainContinent();
        // The ring around the 2 x 2 block at (30, 30): one cell away on every side.
        for (int x = 29; x <= 32; ++x) {
            grid.set(x, 29, kRawCastle);
            grid.set(x, 32, kRawCastle);
        }
        for (int r = 30; r <= 31; ++r) {
            grid.set(29, r, kRawCastle);
            grid.set(32, r, kRawCastle);
        }
        ContinentGrid expected = grid;
        for (GridCell c : {GridCell{30, 30}, GridCell{31, 30}, GridCell{30, 31}, GridCell{31, 31}})
            expected.set(c, kRawWater);

        crt::srand(seed);
        ChannelCarver(grid).carve({30, 30});
        EXPECT_EQ(differences(grid, expected), 0) << "seed " << seed;
    }
}

TEST(ChannelCarver, KeptChannelsReachTheBorderTwoCellsWide) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        ContinentGrid grid = plainContinent();
        crt::srand(seed);
        ChannelCarver(grid).carve({30, 30});
        EXPECT_TRUE(isWaterBlock(grid, {30, 30}));
        // Every water cell of the inner area lies in a 2 x 2 block of water: the walk clears whole
        // blocks and widens by pairs.
        for (int x = kInnerFirst; x <= kInnerLast; ++x)
            for (int r = kInnerFirst; r <= kInnerLast; ++r) {
                if (grid.at(x, r) != kRawWater)
                    continue;
                bool inBlock = false;
                for (int dx = -1; dx <= 0; ++dx)
                    for (int dr = -1; dr <= 0; ++dr)
                        inBlock = inBlock || isWaterBlock(grid, {x + dx, r + dr});
                EXPECT_TRUE(inBlock) << "seed " << seed << " at " << x << ", " << r;
            }
        // On open land the first walk always gets through, so more than the block is water.
        EXPECT_LT(grid.landCount(), 58 * 58 - 4 - 20) << "seed " << seed;
    }
}

TEST(ChannelCarver, ChannelStopsAtCastleCellsAndKeepsThem) {
    ContinentGrid grid = plainContinent();
    // A wall of castle cells across the whole continent at r = 20, but for nothing.
    for (int x = kInnerFirst; x <= kInnerLast; ++x)
        grid.set(x, 20, kRawCastle);
    for (unsigned seed = 0; seed < 10; ++seed) {
        ContinentGrid carved = grid;
        crt::srand(seed);
        ChannelCarver(carved).carve({30, 40});
        for (int x = kInnerFirst; x <= kInnerLast; ++x)
            EXPECT_EQ(carved.at(x, 20), kRawCastle) << "seed " << seed;
    }
}
