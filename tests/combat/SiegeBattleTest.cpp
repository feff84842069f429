// A castle's siege on the battle fixture: the siege screen's form for the besieged castle, the
// castle's pieces as the tactics map places them, the fixed cells of both sides, and the castle won
// or kept.
#include <gtest/gtest.h>

#include "game/combat/CastleSiege.h"
#include "game/combat/VictoryBox.h"
#include "game/world/CastleOwner.h"
#include "tests/combat/BattleTestSupport.h"

namespace combat_test {
namespace {

class SiegeBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        castle = makeRef<CastleObj>();
        castle->setOwner(makeRef<MonsterOwner>(*castle));
    }
    void TearDown() override {
        castle.reset();
        BattleTest::TearDown();
    }
    // The siege of the castle as its question starts it, from the map.
    void lay(const NarrowString& hero, const NarrowString& garrison) {
        CountedRef<Army> army = makeRef<Army>();
        army->parse(garrison);
        castle->setGarrison(army);
        setBesiegedCastle(castle);
        enterBattle(siegeBattleScreen(), hero, army);
    }
    std::vector<Point> cellsOf(const CountedRef<Army>& army) const {
        std::vector<Point> cells;
        for (int i = 0; i < Army::kSlots; ++i)
            if (CountedRef<Squad> squad = army->squad(i))
                cells.push_back(def(squad).cell);
        return cells;
    }

    CountedRef<CastleObj> castle;
};

TEST_F(SiegeBattleTest, TheSidesStandBelowAndBehindTheWalls) {
    lay("Spearmen:5,Bowmen:5,Wardens:5,Lancers:5,Mossbacks:5", "Shades:3,Reapers:2,Nightfangs:2");
    auto* siege = dynamic_cast<CastleSiegeBattleForm*>(&form());
    ASSERT_NE(siege, nullptr);
    EXPECT_EQ(siege->castle(), castle);
    EXPECT_FALSE(besiegedCastle()) << "the form took the castle over";
    EXPECT_EQ(cellsOf(heroArmy()), (std::vector<Point>{{2, 4}, {3, 4}, {3, 3}, {2, 3}, {1, 3}}));
    EXPECT_EQ(cellsOf(enemyArmy()), (std::vector<Point>{{2, 0}, {3, 0}, {1, 0}}));
    EXPECT_EQ(enemyArmy(), castle->garrison());
}

// The castle's pieces are the tactics map's children with a cell; nothing random, no path test, and
// of two children on one cell the later one in the node's order.
TEST_F(SiegeBattleTest, TheFieldIsTheTacticsMapsPiecesAsTheDataGiveThem) {
    for (unsigned seed : {1u, 7u, 4242u}) {
        crt::srand(seed);
        lay("Spearmen:5", "Shades:3");
        for (int row = 0; row < TacticsGrid::kRows; ++row)
            for (int column = 0; column < TacticsGrid::kColumns; ++column)
                EXPECT_EQ(form().grid().at({column, row}), column == 2 && row == 2 ? 3 : 0)
                    << seed << ": " << column << ", " << row;
    }
    ConfigRoot walls;
    walls.merge(R"(TacticsMap {
  4 { Img = "Img\\Tactics\\Wall" CX = 2 CY = 2 }
  5 { Img = "Img\\Tactics\\Wall" CX = 4 }
  6 { Img = "Img\\Tactics\\Wall" CX = 0 CY = 2 }
  7 { Img = "Img\\Tactics\\Wall" CX = 1 CY = 2 }
  8 { Img = "Img\\Tactics\\Wall" CX = 3 CY = 2 }
  9 { Img = "Img\\Tactics\\Wall" CX = 4 CY = 2 }
  90 { Img = "Img\\Tactics\\Wall" CX = 5 CY = 2 }
})");
    TacticsMap::loadTiles();
    lay("Spearmen:5", "Shades:3");
    std::vector<int> middle;
    for (int column = 0; column < TacticsGrid::kColumns; ++column)
        middle.push_back(form().grid().at({column, 2}));
    EXPECT_EQ(middle, (std::vector<int>{6, 7, 4, 8, 9, 90}))
        << "the later child on (2, 2); a closed wall stays";
    EXPECT_EQ(form().grid().at({4, 0}), 0) << "a child without CY places nothing";
}

// Beaten, the garrison's castle goes to the player, one castle more; the report is the battle's own
// (monsters add nothing); "Continue" goes back to the screen the siege began on.
TEST_F(SiegeBattleTest, AWonSiegeTakesTheCastle) {
    lay("Spearmen:50", "Spearmen:1");
    place(hero(0), {2, 1});
    tapCell({2, 0});
    tick(10);
    ASSERT_TRUE(form().isFinished());
    EXPECT_EQ(castle->owner()->tag(), "My");
    EXPECT_EQ(MainHero::instance().castleCount(), 1);
    auto* box = dynamic_cast<VictoryBox*>(form().children().front().get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findChild("StaticText")->text().substr(0, 8), u"Victory!");
    EXPECT_EQ(castle->garrison()->squadCount(), 0) << "the emptied garrison stays";
    Point button = box->findChild("Continue")->bounds().center();
    tapAt(button.x, button.y);
    EXPECT_TRUE(isActiveScreen(&map));
}

// A lost siege changes nothing about the castle: its owner stays and its garrison keeps its losses.
TEST_F(SiegeBattleTest, ALostSiegeLeavesTheCastleWithItsLosses) {
    lay("Spearmen:1", "Reapers:30,Shades:4");
    CountedRef<Army> garrison = castle->garrison();
    place(enemy(0), {2, 3});
    tapButton("Turn");
    for (int i = 0; i < 60 && battleSession().runningForm; ++i)
        tick();
    EXPECT_TRUE(isActiveScreen(&map));
    EXPECT_EQ(heroArmy()->squadCount(), 0);
    EXPECT_EQ(castle->owner()->tag(), "Mon");
    EXPECT_EQ(MainHero::instance().castleCount(), 0);
    EXPECT_EQ(castle->garrison(), garrison);
    EXPECT_EQ(garrison->toText(), "Reapers:30,Shades:4");
}

// The garrison's dead stay dead after it beats the besiegers: its army is the one that fought.
TEST_F(SiegeBattleTest, AGarrisonThatWinsKeepsItsDead) {
    lay("Spearmen:10", "Spearmen:30,Reapers:30");
    CountedRef<Army> garrison = castle->garrison();
    CountedRef<Squad> struck = enemy(0);
    place(hero(0), {2, 1});
    tapCell(def(struck).cell);
    for (int i = 0; i < 200 && battleSession().runningForm; ++i)
        tick();
    EXPECT_TRUE(isActiveScreen(&map));
    EXPECT_EQ(heroArmy()->squadCount(), 0);
    EXPECT_EQ(castle->owner()->tag(), "Mon");
    ASSERT_EQ(castle->garrison(), garrison);
    EXPECT_EQ(garrison->squad(0), struck);
    EXPECT_LT(struck->count(), 30) << garrison->toText();
    EXPECT_GT(struck->count(), 0) << garrison->toText();
}

// Only the siege question opens the siege's screen, and it names the castle first.
TEST_F(SiegeBattleTest, ASiegeWithoutACastleIsAProgrammingError) {
    switchScreen(&map);
    CountedRef<Army> army = makeRef<Army>();
    army->parse("Shades:3");
    EXPECT_DEBUG_DEATH(
        {
            startCombat(siegeBattleScreen(), army);
            step();
        },
        "a siege without a besieged castle");
}

} // namespace
} // namespace combat_test
