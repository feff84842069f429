// Growing whole continents: counts, the first continent's king, seeds, and rows that cannot grow.
#include <gtest/gtest.h>

#include "game/randommap/RandomMapGenerator.h"
#include "platform/Time.h"

namespace {

// The lists are compared in order, so two continents with the same spots placed in a different
// order count as different.
bool sameContinent(const GrownContinent& a, const GrownContinent& b) {
    return a.grid.tiles() == b.grid.tiles() && a.castles == b.castles && a.towns == b.towns &&
           a.bonuses == b.bonuses && a.armies == b.armies;
}

// The generator counts regrowths separately for each cause; this is their sum over all causes.
int totalRegrowths(const RandomMapGenerator& generator) {
    int total = 0;
    for (int count : generator.regrowths())
        total += count;
    return total;
}

} // namespace

TEST(RandomMapGenerator, OneSeedGrowsTheSameSetTwice) {
    RandomMapGenerator first;
    RandomMapGenerator second;
    ASSERT_TRUE(first.generate(1234));
    ASSERT_TRUE(second.generate(1234));
    ASSERT_EQ(first.continents().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sameContinent(first.continents()[i], second.continents()[i])) << i;
}

TEST(RandomMapGenerator, WithoutASeedEachContinentTakesTheClock) {
    // The clock is shared by all tests in the process, so it is reset before use and again at the
    // end.
    platform::resetClock();
    SYSTEMTIME time{2004, 3, 3, 3, 9, 7, 12, 0};
    platform::setVirtualLocalTime(time);
    // The seed is the minute plus 100 times the second: 7 + 100 * 12 = 1207, the seed given to the
    // other generator below.
    EXPECT_EQ(RandomMapGenerator::clockSeed(), 7u + 100 * 12);
    RandomMapGenerator clock;
    RandomMapGenerator seeded;
    ASSERT_TRUE(clock.generate());
    ASSERT_TRUE(seeded.generate(1207));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sameContinent(clock.continents()[i], seeded.continents()[i])) << i;
    platform::resetClock();
}

TEST(RandomMapGenerator, RowsGiveTheirCountsAndTheFirstContinentItsKing) {
    RandomMapGenerator generator;
    ASSERT_TRUE(generator.generate(4321));
    // The first continent's 12 castles include the king's, which is the last in the list. Its 76
    // bonuses include the teacher's spot, which map.ini lists apart from the other 75.
    const std::size_t castles[] = {12, 6, 6, 3};
    const std::size_t bonuses[] = {76, 66, 44, 55};
    const std::size_t armies[] = {35, 28, 10, 15};
    for (int i = 0; i < 4; ++i) {
        const GrownContinent& c = generator.continents()[i];
        EXPECT_EQ(c.castles.size(), castles[i]) << i;
        EXPECT_EQ(c.towns.size(), builtInContinentRows()[i].castles) << i;
        EXPECT_EQ(c.bonuses.size(), bonuses[i]) << i;
        EXPECT_EQ(c.armies.size(), armies[i]) << i;
    }
    const GrownContinent& first = generator.continents()[0];
    const GridCell king = first.castles.back();
    // The gate lies one row below the castle's centre, at (x, r + 1), and the first town takes the
    // cell to its right. For a king at (20, 50) that is (21, 51).
    EXPECT_EQ(first.towns[0], (GridCell{king.x + 1, king.r + 1})) << "right of the king's gate";
}

TEST(RandomMapGenerator, LandTargetsAreTheRowsShareOfTheInnerArea) {
    // The inner area has 58 * 58 = 3364 cells and the share is rounded down: 75 % is 2523 exactly,
    // 80 % is 2691.2 and gives 2691, 30 % gives 1009 and 90 %, 3027.6, gives 3027.
    const int targets[] = {2523, 2691, 1009, 3027};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RandomMapGenerator::landTarget(builtInContinentRows()[i]), targets[i]);
}

TEST(RandomMapGenerator, CastleBelowTheKingsGateLeavesTheCarveOutAndTheGateOpen) {
    // Clock seed 357 places a castle of the first row whose top row covers the block below the
    // king's gate, where the first continent's own carve would start.
    RandomMapGenerator generator(builtInContinentRows().subspan(0, 1));
    // A regrowth would run the stages again, so the flag limits the checks to the first time the
    // spots are done. The check at the end then proves that the listener got there at all.
    bool looked = false;
    generator.setStageListener([&](GrowthStage stage) {
        if (stage != GrowthStage::Spots || looked)
            return;
        looked = true;
        const GrownContinent& c = generator.growing();
        const GridCell king = c.castles.back();
        // The gate is at r + 1, so the 2 x 2 block below it covers rows r + 2 and r + 3. A castle
        // covers the row above its centre and the centre's row, so a castle centred at r + 4
        // reaches into this block with its top row.
        const int below =
            c.grid.at(king.x, king.r + 3) == kRawCastle || c.grid.at(king.x + 1, king.r + 3) == kRawCastle;
        EXPECT_TRUE(below) << "the fixture's castle is no longer below the king's gate";
        // No carve started there: the cells right below the gate are still land.
        EXPECT_NE(c.grid.at(king.x, king.r + 2), kRawWater);
    });
    ASSERT_TRUE(generator.generateContinent(0, 357));
    EXPECT_TRUE(looked);
}

TEST(RandomMapGenerator, RowsThatCannotGrowFailAfterSixteenGrowths) {
    struct Case {
        const char* name;
        ContinentRow row;
        RegrowCause cause;
    };
    // Each row fails for a single reason, and the cause names the step that gives up.
    const Case cases[] = {
        {"250 castles", {250, 1, 75, 75, 35, 30, 20, 20}, RegrowCause::Castle},
        // So little land is left in strips too thin for another 2 x 2 carve.
        {"5 % land with 200 spots", {6, 2, 5, 200, 0, 0, 0, 0}, RegrowCause::LandBlock},
        {"more spots than land", {6, 2, 30, 2000, 0, 0, 0, 0}, RegrowCause::Spot},
    };
    for (const Case& c : cases) {
        RandomMapGenerator generator(std::span<const ContinentRow>(&c.row, 1));
        EXPECT_FALSE(generator.generate(99)) << c.name;
        // All growths must be charged to the expected cause. Since the total below is also
        // kMaxGrowths, no other cause can have ended even one of them.
        EXPECT_EQ(generator.regrowths()[static_cast<int>(c.cause)], kMaxGrowths) << c.name;
        EXPECT_EQ(totalRegrowths(generator), kMaxGrowths) << c.name;
        // A failed set leaves no continents behind, not even partly grown ones.
        EXPECT_TRUE(generator.continents().empty()) << c.name;
    }
}

TEST(RandomMapGenerator, StagesRunInTheirOrder) {
    RandomMapGenerator generator(builtInContinentRows().subspan(1, 1));
    std::vector<GrowthStage> stages;
    generator.setStageListener([&](GrowthStage stage) { stages.push_back(stage); });
    ASSERT_TRUE(generator.generateContinent(0, 17));
    // A regrowth would append another run of stages, so the list may hold several runs but has to
    // end on a complete one. The loop then checks each entry by its place within its run.
    ASSERT_EQ(stages.size() % kGrowthStageCount, 0u);
    for (std::size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(static_cast<int>(stages[i]), static_cast<int>(i % kGrowthStageCount));
}
