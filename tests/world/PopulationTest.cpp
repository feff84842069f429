// Populating a continent from its bonus cells: the shuffle, the order of the kinds, what is skipped when
// the cells run out, the choice of dwellings, and the blocks of a new game's continent.
#include "game/world/Population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/world/JoiningArmy.h"
#include "game/world/NextMapObj.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/TeleportObj.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"
#include "tests/world/WorldFixture.h"

namespace {

// Seeds far apart: the handheld's generator answers nearby seeds with nearby first draws.
void seed(unsigned n) {
    // Unsigned multiplication wraps instead of overflowing, and the odd multiplier keeps the seeds
    // of different `n` apart. The same `n` repeats the same draws, so a failing seed can be run
    // again alone.
    crt::srand(n * 2654435761u);
}

// One child per cell, named 000, 001, ... (cells (2, 10), (3, 11), ...).
std::string cellsText(int count) {
    // The names are padded with zeros so that name order equals number order: unpadded, "10" would
    // sort before "2". Zero cells give an empty text.
    std::string text;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", i);
        text +=
            std::string(name) + " { X = " + std::to_string(2 + i) + " Y = " + std::to_string(10 + i) + " }\n";
    }
    return text;
}

// Wraps the cells for a whole continent's text, as loadWorld takes it. PopulationTest::populate
// hands over the bare cells instead.
std::string bonusesText(int count) {
    return "Bonuses {\n" + cellsText(count) + "}\n";
}

class PopulationTest : public SiteTest {
protected:
    // Populates continent 0 with the BonusDef text over `cells` bonus cells; the kinds in list order.
    std::vector<std::string> populate(const std::string& bonusDef, int cells, unsigned n = 1) {
        // The record is a local one, so the BonusDef under test reaches the continent only through
        // the populateContinent call.
        BonusDef record;
        readBonusDef(record, *parsedConfig(bonusDef), continent(0));
        // Seeded last before populating, so that draws made while the world was loaded can't shift
        // the result.
        seed(n);
        populateContinent(record, continent(0), *parsedConfig(cellsText(cells)));
        // Lists everything that stands on the continent, not just what this call added. A test
        // that populates more than once has to call loadSites in between, or the earlier objects
        // are counted again.
        std::vector<std::string> kinds;
        for (int i = 0; i < continent(0).objectCount(); ++i)
            kinds.push_back(continent(0).object(i)->factory().key());
        return kinds;
    }
    // A set drops duplicates, so its size equals the number of objects only when no two of them
    // share a cell.
    static std::set<std::pair<int, int>> cellsOnMap() {
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < continent(0).objectCount(); ++i)
            cells.insert({continent(0).object(i)->x(), continent(0).object(i)->y()});
        return cells;
    }
};

using Kinds = std::vector<std::string>;

// B1 comes before A1 to tell name order from file order. Only these two belong to "Vale": A2 names
// another continent, A3 names none and the Map of A4 is a number. Tests that load this text
// therefore lose up to two cells to artifacts before teleports, maps and chests get theirs.
const char* const kArtifacts = "Artifacts {\n"
                               "  B1 { Map = \"Vale\" }\n"
                               "  A1 { Map = \"Vale\" ID = \"Ring\" }\n"
                               "  A2 { Map = \"Fen\" }\n"
                               "  A3 { ID = \"Loose\" }\n"
                               "  A4 { Map = 0 }\n"
                               "}\n";

TEST_F(PopulationTest, KindsTakeTheCellsInTheirOrder) {
    loadSites(kArtifacts);
    // The eight cells add up as 1 passage + 2 artifacts + 2 teleports of one pair + 1 map, and the
    // 2 left over become chests.
    Kinds kinds = populate("NextMap = \"Fen\" Teleports = 1 ShowMap = 1", 8);
    EXPECT_EQ(kinds,
              (Kinds{"NextMap", "Art", "Art", "Teleport", "Teleport", "ShowMap", "RndBonus", "RndBonus"}));
    EXPECT_EQ(cellsOnMap().size(), 8u) << "every cell is handed out once";
    // The pointer form of the cast gives null for another kind of object, which the ASSERT turns
    // into a plain failure before `passage` is used.
    auto passage = dynamic_cast<NextMapObj*>(continent(0).object(0).get());
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ(passage->target(), "Fen");
    // The continent's own artifacts in name order; the others stay off.
    EXPECT_EQ(continent(0).object(1)->id(), "A1");
    EXPECT_EQ(continent(0).object(2)->id(), "B1");
}

TEST_F(PopulationTest, DwellingsAndBandsComeAfterTheMapsAndBeforeTheChests) {
    loadSites();
    // Equal Min and Max fix the counts, so the list of kinds is the same for each seed: 1 map + 2
    // dwellings + 2 bands + 2 chests use up the seven cells.
    Kinds kinds = populate("ShowMap = 1 RecruitsMin = 2 RecruitsMax = 2 JoinMin = 2 JoinMax = 2\n"
                           "Recruits { AvailList = \"Archers\" }",
                           7);
    EXPECT_EQ(kinds, (Kinds{"ShowMap", "Recr", "Recr", "Join", "Join", "RndBonus", "RndBonus"}));
    // The indices follow from the order of kinds checked above: 0 is the map, 1 and 2 the
    // dwellings, 3 and 4 the bands. A cast to a reference throws std::bad_cast if an object is of
    // another kind.
    for (int i : {1, 2}) {
        auto& dwelling = dynamic_cast<RecruitDwelling&>(*continent(0).object(i));
        EXPECT_EQ(dwelling.unitId(), "Archers");
        EXPECT_EQ(dwelling.continent(), 0);
    }
    for (int i : {3, 4}) {
        auto& band = dynamic_cast<JoiningArmy&>(*continent(0).object(i));
        ASSERT_EQ(band.army()->squadCount(), 1) << "one squad from a legend picked by weight";
        // Which legend is drawn depends on the seed, so either squad is accepted, but nothing
        // else.
        const std::string text = band.army()->toText();
        EXPECT_TRUE(text == "Peasants:5" || text == "Archers:2") << text;
    }
}

TEST_F(PopulationTest, NearestTheArrivalStandsTheCheapestDwelling) {
    loadSites();
    // The cells are (2, 10), (3, 11) and (4, 12), at distances 9, 10 and 11 from the arrival cell
    // (1, 1). All three differ, so the sort below never has to fall back on the unit names.
    // SampleReplacement = 0 makes each unit appear once, whatever the seed.
    for (unsigned n = 1; n <= 10; ++n) {
        populate("RecruitsMin = 3 RecruitsMax = 3 Recruits { AvailList = \"Wights,Peasants,Archers\" "
                 "SampleReplacement = 0 SortByDist = 1 }",
                 3, n);
        std::vector<std::pair<int, NarrowString>> byDistance;
        for (int i = 0; i < continent(0).objectCount(); ++i) {
            auto& dwelling = dynamic_cast<RecruitDwelling&>(*continent(0).object(i));
            byDistance.push_back({chebyshevDistance(dwelling.position(), {1, 1}), dwelling.unitId()});
        }
        std::sort(byDistance.begin(), byDistance.end());
        // Must stop the test on a wrong count, since the lines below index three entries.
        ASSERT_EQ(byDistance.size(), 3u);
        EXPECT_EQ(byDistance[0].second, "Peasants");
        EXPECT_EQ(byDistance[1].second, "Archers");
        EXPECT_EQ(byDistance[2].second, "Wights");
        // Starts the next seed on a fresh continent; otherwise its loop would also collect these
        // three dwellings.
        loadSites();
    }
}

TEST_F(PopulationTest, AContinentWithoutLegendsHasNoBands) {
    // JoinMin asks for two bands, but there is no legend to draw them from. No cell is spent on
    // the attempt, so all three go on to the chests.
    loadSites({}, 1, false);
    EXPECT_EQ(populate("JoinMin = 2 JoinMax = 3", 3), (Kinds{"RndBonus", "RndBonus", "RndBonus"}));
}

TEST_F(PopulationTest, KindsThatFindNoCellAreSkipped) {
    loadSites(kArtifacts);
    struct Case {
        const char* bonusDef;
        int cells;
        Kinds kinds;
    };
    // Each kind takes what it can from the cells that the kinds before it left. With "NextMap"
    // over 2 cells the passage and A1 use both, and B1 is dropped without an error. With
    // "Teleports = 1" over 3 cells the artifacts leave one; a pair needs two, so that cell becomes
    // a chest. With "Teleports = 2 ShowMap = 3" over 5 cells, one pair fits and the last cell
    // takes one of the three maps.
    const Case cases[] = {
        {"NextMap = \"Fen\" ShowMap = 2", 0, {}},
        {"NextMap = \"Fen\"", 2, {"NextMap", "Art"}},
        // Two pairs asked for and three cells left: one pair, the third cell goes on.
        {"Teleports = 2", 5, {"Art", "Art", "Teleport", "Teleport", "RndBonus"}},
        {"Teleports = 2 ShowMap = 3", 5, {"Art", "Art", "Teleport", "Teleport", "ShowMap"}},
        {"Teleports = 1", 3, {"Art", "Art", "RndBonus"}},
        {"", 3, {"Art", "Art", "RndBonus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusDef + std::string(" over ") + std::to_string(c.cells));
        EXPECT_EQ(populate(c.bonusDef, c.cells), c.kinds);
        loadSites(kArtifacts);
    }
}

TEST_F(PopulationTest, TeleportsOfAPairLeadToEachOther) {
    loadSites();
    ASSERT_EQ(populate("Teleports = 2", 4), (Kinds{"Teleport", "Teleport", "Teleport", "Teleport"}));
    // The two ends of a pair are added one after the other: objects 0 and 1 form the first pair, 2
    // and 3 the second.
    for (int pair = 0; pair < 2; ++pair) {
        auto& a = dynamic_cast<TeleportObj&>(*continent(0).object(2 * pair));
        auto& b = dynamic_cast<TeleportObj&>(*continent(0).object(2 * pair + 1));
        EXPECT_EQ(a.partner(), b.position());
        EXPECT_EQ(b.partner(), a.position());
        // Without this check, two ends on one cell would pass the partner checks above, with each
        // teleport leading to itself.
        EXPECT_NE(a.position(), b.position());
    }
}

TEST_F(PopulationTest, CellsNeedBothIntCoordinates) {
    // The children are out of name order on purpose, and the result comes in the order a, b, f.
    // Skipped without an error are c, which has no Y, d, whose X is a quoted string, and e, which
    // is no block. In f neither the extra Z nor Y standing before X matters.
    CountedRef<Dispatcher> bonuses = parsedConfig("b { X = 1 Y = 2 }\n"
                                                  "a { X = 3 Y = 4 }\n"
                                                  "c { X = 5 }\n"
                                                  "d { X = \"6\" Y = 7 }\n"
                                                  "e = 3\n"
                                                  "f { Y = 8 X = 9 Z = 1 }\n");
    EXPECT_EQ(readBonusPoints(*bonuses), (std::vector<Point>{{3, 4}, {1, 2}, {9, 8}}));
}

TEST_F(PopulationTest, TheShuffleMovesEveryCell) {
    for (unsigned n = 1; n <= 40; ++n) {
        std::vector<Point> points;
        // The sizes run from 2 (n = 9) to 10 (n = 8), and each comes up at least four times in the
        // 40 seeds. The x values are all different, so a cell left in place can be recognised.
        for (int i = 0; i < int(n % 9) + 2; ++i)
            points.push_back({i, 0});
        std::vector<Point> shuffled = points;
        seed(n);
        shuffleBonusPoints(shuffled);
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_NE(shuffled[i], points[i]) << "seed " << n << " left cell " << i << " in place";
        // Moving every cell is not enough: this also rules out cells lost or doubled by the
        // shuffle.
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), points.begin(), points.end(),
                                        [](Point a, Point b) { return a == b; }));
    }
    // A single cell has nowhere to go, so the rule that every cell moves starts at two.
    std::vector<Point> one{{5, 5}};
    shuffleBonusPoints(one);
    EXPECT_EQ(one, (std::vector<Point>{{5, 5}}));
}

class RecruitChoiceTest : public PopulationTest {
protected:
    // Calls chooseRecruits directly, without building dwellings. The cells lie in a row from (10,
    // 10) and are not shuffled, so a test can tell which ones were taken. The count is drawn after
    // seeding and before the units, which makes it part of the sequence that `n` fixes.
    std::vector<RecruitChoice> choose(const std::string& bonusDef, int cells, unsigned n) {
        BonusDef record;
        readBonusDef(record, *parsedConfig(bonusDef), continent(0));
        std::vector<Point> points;
        for (int i = 0; i < cells; ++i)
            points.push_back({10 + i, 10});
        BonusPoints queue(points);
        seed(n);
        int count = drawBonusRange(record.recruitsMin, record.recruitsMax);
        return chooseRecruits(record, count, queue, continent(0).arrival());
    }
};

TEST_F(RecruitChoiceTest, CountsFollowTheRange) {
    loadSites();
    // Gathers the sizes over all seeds, so the final check needs both 1 and 2 to turn up and no
    // other size. The upper bound is left out when it lies above the lower one: 1 to 3 gives 1 or
    // 2, while 2 to 2 still gives 2.
    std::set<size_t> counts;
    for (unsigned n = 1; n <= 60; ++n) {
        EXPECT_EQ(choose("RecruitsMin = 2 RecruitsMax = 2", 5, n).size(), 2u);
        counts.insert(choose("RecruitsMin = 1 RecruitsMax = 3", 5, n).size());
        // One unit drawn without putting it back: one dwelling however many are asked for.
        EXPECT_EQ(
            choose(
                "RecruitsMin = 4 RecruitsMax = 4 Recruits { AvailList = \"Archers\" SampleReplacement = 0 }",
                5, n)
                .size(),
            1u);
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2})) << "RecruitsMax is never reached";
    EXPECT_EQ(choose("RecruitsMin = 4 RecruitsMax = 4", 2, 1).size(), 2u) << "no more than the cells left";
}

TEST_F(RecruitChoiceTest, UnitsComeFromTheListAndCellsFromTheFront) {
    loadSites();
    const char* const list = "RecruitsMin = 3 RecruitsMax = 3 Recruits { AvailList = \"Peasants,Archers\" "
                             "AvailList1 = \"Wights\" SampleReplacement = 0 }";
    for (unsigned n = 1; n <= 20; ++n) {
        std::vector<RecruitChoice> choices = choose(list, 4, n);
        ASSERT_EQ(choices.size(), 3u);
        // A multiset keeps repeats, so a unit drawn twice would show. The order of the units may
        // change with the seed, but that of the cells may not. AvailList and AvailList1 act as one
        // pool of three.
        std::multiset<NarrowString> units;
        for (size_t i = 0; i < choices.size(); ++i) {
            EXPECT_EQ(choices[i].cell, (Point{10 + int(i), 10}));
            units.insert(choices[i].unit);
        }
        EXPECT_EQ(units, (std::multiset<NarrowString>{"Archers", "Peasants", "Wights"}));
    }
}

TEST_F(RecruitChoiceTest, SortByDistancePutsTheCheapestNearest) {
    loadSites();
    const char* const list =
        "RecruitsMin = 3 RecruitsMax = 3 Recruits { AvailList = \"Wights,Peasants,Archers\" "
        "SampleReplacement = 0 SortByDist = 1 }";
    for (unsigned n = 1; n <= 20; ++n) {
        BonusDef record;
        readBonusDef(record, *parsedConfig(list), continent(0));
        // Far, near, middle from the arrival cell (1, 1).
        BonusPoints queue({{40, 40}, {3, 2}, {10, 1}});
        seed(n);
        std::vector<RecruitChoice> choices = chooseRecruits(record, 3, queue, {1, 1});
        ASSERT_EQ(choices.size(), 3u);
        EXPECT_EQ(choices[0].cell, (Point{3, 2}));
        EXPECT_EQ(choices[0].unit, "Peasants");
        EXPECT_EQ(choices[1].cell, (Point{10, 1}));
        EXPECT_EQ(choices[1].unit, "Archers");
        EXPECT_EQ(choices[2].cell, (Point{40, 40}));
        EXPECT_EQ(choices[2].unit, "Wights");
    }
}

// The blocks as a new game's continent reads them, and again as a loaded game's header does.
class PopulationBlocksTest : public WorldTest {};

TEST_F(PopulationBlocksTest, ANewGamePopulatesAndEveryHeaderKeepsTheRecord) {
    putTerrain("Vale.ovmap", gridFile(3));
    // Of the two bonus cells the map takes one and the other becomes a chest. GoldWeight is
    // expected in the first slot of `weights`.
    loadWorld(continentText("Vale", 0, "BonusDef { ShowMap = 1 GoldWeight = 4 }\n" + bonusesText(2)));
    Location& vale = *World::instance().location(0);
    ASSERT_EQ(vale.objectCount(), 2);
    EXPECT_EQ(vale.object(0)->factory().key(), "ShowMap");
    EXPECT_EQ(vale.object(1)->factory().key(), "RndBonus");
    EXPECT_EQ(vale.bonusDef().weights[0], 4);

    // Reads the same node through loadHeader alone. The record must be filled there too, but no
    // objects may be created, or they would stand beside those from the save.
    CountedRef<Location> loaded = makeRef<Location>();
    loaded->loadHeader(0, "Vale", Dispatcher::findNode(rootDispatcher(), "Maps.Vale"));
    EXPECT_EQ(loaded->bonusDef().showMap, 1);
    EXPECT_EQ(loaded->objectCount(), 0) << "a loaded game's objects come from the save";
}

TEST_F(PopulationBlocksTest, RefusedValuesNameTheContinent) {
    putTerrain("Vale.ovmap", gridFile(3));
    EXPECT_FATAL(loadWorld(continentText("Vale", 0, "BonusDef { LeadFactor = 0 }\nBonuses { }")),
                 "Error of dispatcher using: LeadFactor in Location Vale");
}

} // namespace
