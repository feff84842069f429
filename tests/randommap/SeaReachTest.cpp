// The sea and the ways to it: marsh lets the flood through, mountains and forest need a corridor.
#include <gtest/gtest.h>

#include "game/randommap/SeaReach.h"
#include "platform/Crt.h"
#include "tests/randommap/GrowthFixtures.h"

using namespace growth_fixture;

namespace {

constexpr GridCell kSpot{30, 30};

// A spot on plain land inside a ring of `kind` two cells away; the rest of the continent is plain land.
ContinentGrid ringedSpot(std::uint8_t kind) {
    ContinentGrid grid = plainContinent();
    ring(grid, kSpot, 2, kind);
    grid.set(kSpot, kReservedCell);
    return grid;
}

} // namespace

TEST(SeaReach, MarshDoesNotBlockTheFlood) {
    ContinentGrid grid = ringedSpot(4);
    SeaReach reach(grid);
    EXPECT_TRUE(reach.reachable(kSpot));
}

TEST(SeaReach, MountainsAndForestGetACorridorThroughThem) {
    for (std::uint8_t kind : {std::uint8_t(2), std::uint8_t(5)}) {
        for (unsigned seed : {0u, 5u, 1207u}) {
            ContinentGrid grid = ringedSpot(kind);
            const ContinentGrid before = grid;
            SeaReach reach(grid);
            ASSERT_FALSE(reach.reachable(kSpot)) << int(kind);
            crt::srand(seed);
            EXPECT_TRUE(digCorridor(grid, reach, kSpot));
            EXPECT_TRUE(reach.reachable(kSpot));
            // Only ring cells were dug, each into plain land: the corridor crosses the ring once.
            int dug = 0;
            for (int i = 0; i < ContinentGrid::kCells; ++i)
                if (grid.tiles()[i] != before.tiles()[i]) {
                    EXPECT_EQ(before.tiles()[i], kind);
                    EXPECT_EQ(grid.tiles()[i], kRawGrass);
                    ++dug;
                }
            EXPECT_GE(dug, 1);
        }
    }
}

TEST(SeaReach, APondIsNotTheSea) {
    ContinentGrid grid = ringedSpot(2);
    // Water right beside the spot, but inside the ring and joined to nothing.
    grid.set(kSpot.x + 1, kSpot.r, kRawWater);
    SeaReach reach(grid);
    EXPECT_FALSE(reach.isSea(kSpot.x + 1, kSpot.r));
    EXPECT_FALSE(reach.reachable(kSpot));
    EXPECT_TRUE(reach.isSea(0, 0));
    EXPECT_TRUE(reach.isSea(-1, 70)) << "outside the grid is the open sea";
}

TEST(SeaReach, WaterJoinedDiagonallyToTheBandIsSea) {
    ContinentGrid grid = plainContinent();
    grid.set(3, 3, kRawWater);
    grid.set(4, 4, kRawWater);
    SeaReach reach(grid);
    EXPECT_TRUE(reach.isSea(4, 4));
    grid.set(30, 30, kRawWater);
    EXPECT_FALSE(SeaReach(grid).isSea(30, 30));
}

TEST(SeaReach, CorridorGivesUpWhereNothingCanBeDug) {
    ContinentGrid grid = ringedSpot(kRawCastle);
    SeaReach reach(grid);
    crt::srand(3);
    EXPECT_FALSE(digCorridor(grid, reach, kSpot));
}
