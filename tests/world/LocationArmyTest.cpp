// A continent's legends and army generator, and the free neighbour search.
#include "game/world/Location.h"

#include <gtest/gtest.h>

#include <set>

#include "game/world/Army.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ConfigText.h"
#include "tests/world/TestMapObjs.h"
#include "tests/world/WorldFixture.h"

namespace {

// Builds single continents from the text of an "Enemies" node and checks the legends read, the
// fatal reports for bad input and the armies made from def strings. In a def string one character
// stands for one squad: a digit names a legend and "?" draws one by weight. Tests that depend on
// chance reseed the generator before each draw, so their results repeat from run to run. The
// neighbour tests need cells and objects, so they load a whole world instead.
class LocationArmy : public WorldTest {
protected:
    LocationArmy() { loadConfig(""); }

    // A continent named A whose "Enemies" node is `enemies`.
    CountedRef<Location> withEnemies(const std::string& enemies) {
        CountedRef<Location> location = makeRef<Location>();
        CountedRef<Dispatcher> node = parsedConfig(enemies);
        // The header comes first because it gives the continent the name A, which the reports of
        // loadEnemies quote.
        location->loadHeader(0, "A", parsedConfig("X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\""));
        location->loadEnemies(node);
        return location;
    }
};

// Weights 1 and 3 add up to 4, so "?" should pick Peasants in a quarter of the draws and Archers
// in three quarters.
const char* const kTwoLegends = "StdDef = \"0?\" CastleDef = \"00\" Legends {\n"
                                "  0 { Weight = 1 Peasants { Count = 5 } }\n"
                                "  1 { Weight = 3 Archers { Count = 2 } }\n"
                                "}";

// Seeds far apart: the generator's first draws after small seeds are all small.
void seedDraws(int i) {
    // The unsigned product wraps at 32 bits, which scatters neighbouring seeds: 1 gives 2654435761
    // and 2 gives 1013904226.
    crt::srand(unsigned(i) * 2654435761u);
}

// Unit ids in squad order with repeats kept, so callers can tell what a given character of the def
// string produced.
std::vector<std::string> units(const Army& army) {
    std::vector<std::string> out;
    for (int i = 0; i < army.squadCount(); ++i)
        out.push_back(army.squad(i)->unit().id);
    return out;
}

TEST_F(LocationArmy, LegendsAndDefStringsAreRead) {
    CountedRef<Location> a = withEnemies(kTwoLegends);
    EXPECT_EQ(a->stdDef(), "0?");
    EXPECT_EQ(a->castleDef(), "00");
    ASSERT_EQ(a->legends().size(), 2u);
    EXPECT_EQ(a->legends()[1]->weight(), 3);
    ASSERT_EQ(a->legends()[1]->entries().size(), 1u);
    EXPECT_EQ(a->legends()[1]->entries()[0].unitId, "Archers");
    EXPECT_EQ(a->legends()[1]->entries()[0].count, 2);
}

TEST_F(LocationArmy, RefusedLegends) {
    struct Case {
        const char* what;
        std::string legends;
        std::string fatal;
    };
    const std::string peasants = "Peasants { Count = 5 }";
    // Makes a legend that is valid apart from its number, so the number cases can fail for no
    // other reason.
    auto legend = [&](const std::string& name) { return name + " { Weight = 1 " + peasants + " }\n"; };
    const std::string bad = "Error of dispatcher using: invalid or duplicated Legend number in Location A";
    const std::string weight = "Error of dispatcher using: Invalid weight of army Legend in Location A";
    std::vector<Case> cases = {
        {"1 and 01 are one number", legend("0") + legend("01") + legend("1"), bad},
        {"a gap", legend("0") + legend("2"), bad},
        {"a number above 99", legend("0") + legend("100"), bad},
        {"a name without a number reads as 0", legend("0") + legend("x"), bad},
        {"weight 0", "0 { Weight = 0 " + peasants + " }", weight},
        {"no weight", "0 { " + peasants + " }", weight},
        {"negative weight", "0 { Weight = -2 " + peasants + " }", weight},
        {"no unit entry", "0 { Weight = 1 }", "Error of dispatcher using: Empty enemy level in Location A"},
        {"count as text", "0 { Weight = 1 Peasants { Count = \"5\" } }",
         "Cant get value of <Count> in Location A"},
        {"unit entry without count", "0 { Weight = 1 Peasants { } }", "Not found ID <Count> in Location A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both def strings are present but empty, which leaves the legends as the only thing that
        // can be refused.
        EXPECT_FATAL(withEnemies("StdDef = \"\" CastleDef = \"\" Legends {\n" + c.legends + "\n}\n"),
                     c.fatal);
    }
    // Here the legends are empty too, yet the missing StdDef is what gets reported.
    EXPECT_FATAL(withEnemies("CastleDef = \"\" Legends { }"), "Not found ID <StdDef> in Location A");
    EXPECT_FATAL(withEnemies("StdDef = \"\" CastleDef = \"\""), "Not found ID <Legends> in Location A");
}

// With legends 0 and 1 loaded, "2" is just past the end. "0x" shows that a good first character
// does not excuse a bad second one, and " 0" that blanks are not trimmed.
TEST_F(LocationArmy, DefStringsThatNameNoLegend) {
    CountedRef<Location> a = withEnemies(kTwoLegends);
    for (const char* def : {"2", "0x", "a", " 0"}) {
        SCOPED_TRACE(def);
        EXPECT_FATAL(a->makeArmy(def), std::string("Invalid army def <") + def + ">");
    }
    CountedRef<Location> none = makeRef<Location>();
    // A continent without legends has nothing for "?" to draw from, so even the wildcard is
    // refused.
    EXPECT_FATAL(none->makeArmy("?"), "Invalid army def <?>");
    // Six characters ask for six squads, one more than the five that a later test makes
    // successfully.
    EXPECT_FATAL(a->makeArmy("000000"), "Too many squads in army");
    EXPECT_EQ(a->makeArmy("")->squadCount(), 0);
}

// Twenty different seeds must agree, so neither the unit nor its count may depend on a draw when
// there is a single entry.
TEST_F(LocationArmy, OneEntryLegendGivesItsCountEveryTime) {
    CountedRef<Location> a = withEnemies(kTwoLegends);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        seedDraws(int(seed));
        CountedRef<Army> army = a->makeArmy("0");
        ASSERT_EQ(army->squadCount(), 1);
        EXPECT_EQ(army->squad(0)->unit().id, "Peasants");
        EXPECT_EQ(army->squad(0)->count(), 5);
    }
}

TEST_F(LocationArmy, QuestionMarkPicksLegendsByWeight) {
    CountedRef<Location> a = withEnemies(kTwoLegends);
    int archers = 0;
    const int kSeeds = 4000;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        seedDraws(seed);
        std::vector<std::string> drawn = units(*a->makeArmy("0?"));
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], "Peasants");
        archers += drawn[1] == "Archers";
    }
    // Legend 1 holds 3 of the 4 weight units, hence 0.75. Over 4000 draws the standard deviation
    // is about 0.007, so the tolerance of 0.03 is a little over four of them.
    EXPECT_NEAR(double(archers) / kSeeds, 0.75, 0.03);
}

TEST_F(LocationArmy, FiveSquadsFromTwoEntriesRepeatUnits) {
    CountedRef<Location> a =
        withEnemies("StdDef = \"\" CastleDef = \"\" Legends {\n 0 { Weight = 1\n Peasants { Count = 5 }\n"
                    " Archers { Count = 2 }\n }\n}\n");
    int distinctFirstPair = 0;
    // With a repeat chance of 1 in 16, about 187 of the 200 seeds should start with two different
    // units; the bound of 160 leaves room for chance.
    const int kSeeds = 200;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        seedDraws(seed);
        std::vector<std::string> drawn = units(*a->makeArmy("00000"));
        ASSERT_EQ(drawn.size(), 5u);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size() <= 2, true);
        distinctFirstPair += drawn[0] != drawn[1];
    }
    // The second squad repeats the first only when all five draws hit it: 1 in 16.
    EXPECT_GT(distinctFirstPair, kSeeds * 8 / 10);
}

// Loading accepts the unknown id, since withEnemies runs outside the fatal check; the id is looked
// up only when a squad is needed.
TEST_F(LocationArmy, UnknownUnitFailsWhenAnArmyIsMade) {
    CountedRef<Location> a =
        withEnemies("StdDef = \"\" CastleDef = \"\" Legends { 0 { Weight = 1 Ghosts { Count = 5 } } }");
    EXPECT_FATAL(a->makeArmy("0"), "Invalid Unit ID: <Ghosts>");
}

// Weights 2, 0 and 5 split 7 units into ranges of two, none and five. Legend 1 can therefore never
// be picked, and legend 0 should get about 200 of the 700 draws. The zero weight is set directly
// because loading would refuse it.
TEST_F(LocationArmy, PickLegendByWeightWalksTheRanges) {
    LegendList legends;
    for (int weight : {2, 0, 5}) {
        legends.push_back(makeRef<Legend>());
        legends.back()->setWeight(weight);
    }
    std::vector<int> picks(3);
    for (unsigned seed = 1; seed <= 700; ++seed) {
        seedDraws(int(seed));
        ++picks[size_t(pickLegendByWeight(legends))];
    }
    EXPECT_EQ(picks[1], 0);
    EXPECT_NEAR(picks[0] / 700.0, 2 / 7.0, 0.05);
}

class Neighbours : public WorldTest {};

TEST_F(Neighbours, FreeWalkableNeighbourOrTheCellItself) {
    // Grass at (10, 10) alone in water; at (20, 20) grass with marsh, forest and an object around;
    // at (0, 0) the corner, whose outer neighbours lie off the grid.
    std::map<std::pair<int, int>, int> cells = {{{10, 10}, 3}, {{20, 20}, 3}, {{21, 20}, 3},
                                                {{19, 20}, 4}, {{20, 21}, 5}, {{20, 19}, 3},
                                                {{19, 21}, 3}, {{0, 0}, 3},   {{1, 1}, 3}};
    putTerrain("A.ovmap", gridFile(0, cells));
    loadWorld(continentText("A", 0));
    CountedRef<Location> a = World::instance().location(0);
    CountedRef<MapObj> object = makeRef<PlainTestObj>();
    object->setPosition({19, 21});
    a->addObject(object);

    // Water lies on all sides, so the search falls back to the cell it was given.
    EXPECT_EQ(a->randomFreeNeighbour({10, 10}), (Point{10, 10}));
    // The only free cell here is diagonal, which shows that diagonals count as neighbours.
    EXPECT_EQ(a->randomFreeNeighbour({0, 0}), (Point{1, 1}));
    EXPECT_TRUE(a->isFreeWalkable({20, 19}));
    EXPECT_FALSE(a->isFreeWalkable({19, 20})) << "marsh is slow";
    EXPECT_FALSE(a->isFreeWalkable({20, 21})) << "forest is not walkable";
    EXPECT_FALSE(a->isFreeWalkable({-1, 0})) << "off the grid reads as water";
    EXPECT_FALSE(a->isFreeWalkable({19, 21})) << "an object stands there";

    // Two neighbours qualify, and fifty seeds make missing either one practically impossible. The
    // exact set also shows that the centre is not returned while a free neighbour exists.
    std::set<std::pair<int, int>> seen;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        seedDraws(int(seed));
        Point p = a->randomFreeNeighbour({20, 20});
        seen.insert({p.x, p.y});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{21, 20}, {20, 19}}));
}

} // namespace
