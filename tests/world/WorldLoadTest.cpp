// Building the world from "Maps": order and index of continents, the header keys, the terrain file, the
// object blocks and their loaders, the stop points, and the refused configurations.
#include "game/world/World.h"

#include <gtest/gtest.h>

#include "game/world/MapGrid.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/WorldFixture.h"

namespace {

// Continents in the order their object blocks were read.
std::vector<std::string> s_readOrder;

// Stands in for the castles' loader. It is called as each continent's "Castles" block is read, so
// the ids pile up in reading order, whatever index the continents end at.
void recordCastles(Location& location, const CountedRef<Dispatcher>&) {
    s_readOrder.push_back(location.id());
}

class WorldLoad : public WorldTest {
protected:
    // s_readOrder outlives a single test, so it is emptied here. The 17-character id gets a
    // terrain file too, which leaves its length as the only reason to refuse it.
    WorldLoad() {
        s_readOrder.clear();
        for (const char* id : {"A", "B", "C", "Abcdefghijklmnop", "Abcdefghijklmnopq"})
            putTerrain(std::string(id) + ".ovmap", gridFile(3));
    }

    // Ids by index from 0 to count() - 1, to be compared with the reading order in s_readOrder.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (int i = 0; i < World::instance().count(); ++i)
            out.push_back(World::instance().location(i)->id());
        return out;
    }
};

TEST_F(WorldLoad, IndexPlacesContinentsAndNameOrderReadsThem) {
    ScopedBlockLoader castles(LocationBlock::Castles, recordCastles);
    struct Case {
        const char* what;
        std::string maps;
        std::vector<std::string> ids;
        std::vector<std::string> readOrder;
    };
    // An empty block is enough: an installed loader is called for it all the same, and the
    // recorder does not look at the contents.
    const std::string block = "Castles { }";
    // In the second case A and B both claim index 0. A is read first, then B takes the slot over,
    // so the world holds B and C although three continents were read.
    std::vector<Case> cases = {
        {"B at 0, A at 1: A is read first",
         continentText("B", 0, block) + continentText("A", 1, block),
         {"B", "A"},
         {"A", "B"}},
        {"equal index: both read, the last name stays",
         continentText("A", 0, block) + continentText("B", 0, block) + continentText("C", 1, block),
         {"B", "C"},
         {"A", "B", "C"}},
        {"a plain value among the continents is skipped",
         "Note = 5\n" + continentText("A", 0, block),
         {"A"},
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_readOrder.clear();
        EXPECT_NO_FATAL(loadWorld(c.maps));
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(s_readOrder, c.readOrder);
        // Empties the world and the tables before the next case. The framework calls TearDown()
        // once more after the test, so it has to work on a world that is already empty.
        TearDown();
    }
}

TEST_F(WorldLoad, RefusedConfigurations) {
    struct Case {
        const char* what;
        std::string maps;
        std::string fatal;
    };
    // Index must be a plain number: quoted or written as a word it counts as missing. It must not
    // be negative, and the indices must run from 0 without a gap, so 0 and 2 fail on the absent 1.
    std::vector<Case> cases = {
        {"index as a quoted string", "A { Index = \"0\" }", "Not found 'Index' variable in A map"},
        {"index as a word", "A { Index = zero }", "Not found 'Index' variable in A map"},
        {"no index", "A { X0 = 1 }", "Not found 'Index' variable in A map"},
        {"negative index", "A { Index = -1 }", "Invalid Index=-1 in map 'A'"},
        {"a gap in the indices", continentText("A", 0) + continentText("B", 2),
         "Not defined map with index=1"},
        {"id of 17 characters", continentText("Abcdefghijklmnopq", 0),
         "Too long location id=Abcdefghijklmnopq"},
        {"no arrival cell", "A { Index = 0 }", "Not found ID <X0> in Location A"},
        {"icon as a number", "A { Index = 0 X0 = 1 Y0 = 1 EnemyIcon = 5 }",
         "Cant get value of <EnemyIcon> in Location A"},
        {"no terrain file", continentText("Nowhere", 0), "Resource not found: Terr\\Nowhere.ovmap"},
        {"terrain file named by Map", continentText("A", 0, "Map = \"Other.ovmap\""),
         "Resource not found: Terr\\Other.ovmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line break separates the one-line cases from the brace with which loadWorld() closes
        // "Maps".
        EXPECT_FATAL(loadWorld(c.maps + "\n"), c.fatal);
        TearDown();
    }
    // Both statements run under the check: loadConfig() is expected to pass, and the report comes
    // from load(), which finds no "Maps" in the root.
    EXPECT_FATAL(loadConfig("Other { }"); World::instance().load(), "'Maps' Object not found in global Root");
}

TEST_F(WorldLoad, LookupsByIndexAndId) {
    // The second id has 16 characters, the longest accepted; 17 are refused above.
    loadWorld(continentText("A", 0) + continentText("Abcdefghijklmnop", 1));
    World& world = World::instance();
    EXPECT_EQ(world.count(), 2);
    EXPECT_EQ(world.location(1)->id(), "Abcdefghijklmnop");
    EXPECT_EQ(world.location(1)->index(), 1);
    // An index out of range gives a null result, whereas an unknown id is fatal. Ids are
    // case-sensitive, so "a" does not find "A".
    EXPECT_FALSE(world.location(-1));
    EXPECT_FALSE(world.location(2));
    EXPECT_EQ(world.findLocation("A"), world.location(0));
    EXPECT_FATAL(world.findLocation("a"), "Invalid Continent ID: a");
    world.clear();
    EXPECT_EQ(world.count(), 0);
}

TEST_F(WorldLoad, HeaderKeysAndTerrain) {
    // The file's cells are 0x83, grass with the 0x80 bit, except two corners that lack the bit.
    // With y up, (0, 63) is byte 0 of the file and (63, 0) is byte 4095, so a flipped or
    // transposed grid would show.
    putTerrain("Isle.ovmap", gridFile(0x80 | 3, {{{0, 63}, 5}, {{63, 0}, 4}}));
    loadWorld("A { Index = 0 X0 = 7 Y0 = 9 EnemyIcon = \"E\" MapIcon = \"M\" Map = \"Isle.ovmap\" "
              "Stops {\n 1 { X = 2 Y = 3 }\n 0 { X = 4 Y = 5 }\n}\n}\n");
    CountedRef<Location> a = World::instance().location(0);
    EXPECT_EQ(a->arrival(), (Point{7, 9}));
    EXPECT_EQ(a->enemyIconName(), "E");
    EXPECT_EQ(a->mapIconName(), "M");
    EXPECT_EQ(a->terrainKind({0, 63}), 5);
    EXPECT_EQ(a->terrainKind({63, 0}), 4);
    // The stored byte is 0x83; terrainKind() leaves the 0x80 bit out and gives 3.
    EXPECT_EQ(a->terrainKind({5, 5}), 3);
    // A cell outside the grid reads as kind 0, water.
    EXPECT_EQ(a->terrainKind({-1, 5}), 0);
    // Every cell starts unexplored, also those the file left explored.
    for (Point p : {Point{0, 0}, Point{0, 63}, Point{63, 0}})
        EXPECT_EQ(a->grid()->cell(p) & 0x80, 0x80);
    // Stops are ordered by their key, not by their place in the text: 0 comes first though it is
    // written second.
    EXPECT_EQ(a->stops(), (std::vector<Point>{{4, 5}, {2, 3}}));
    EXPECT_TRUE(a->isStopPoint({2, 3}));
    EXPECT_FALSE(a->isStopPoint({3, 2}));
    EXPECT_TRUE(a->legends().empty());
    EXPECT_EQ(a->stdDef(), "");
}

// Misc children the test type makes, as "id at x,y".
std::vector<std::string> s_misc;

// Stands in for a Misc loader. The cell arrives already read from X and Y; other keys are the
// loader's own to read. Cost starts at 0 and keeps that value when the node has no such key.
void recordMisc(Location&, const NarrowString& id, const CountedRef<Dispatcher>& node, Point cell) {
    int cost = 0;
    readOptionalInt(node.get(), "Cost", cost);
    s_misc.push_back(id + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " cost " +
                     std::to_string(cost));
}

TEST_F(WorldLoad, EveryBlockNeedsItsLoaderUnlessItIsEmpty) {
    // The kinds' own loaders are taken away for the test.
    ScopedBlockLoader signs(LocationBlock::Signs, nullptr), bonusDef(LocationBlock::BonusDef, nullptr),
        towns(LocationBlock::Towns, nullptr), castles(LocationBlock::Castles, nullptr),
        armies(LocationBlock::Armies, nullptr);
    ScopedMiscLoader king(LocationBlock::KingsCastle, nullptr);
    struct Case {
        const char* what;
        std::string blocks;
        std::string fatal;
    };
    // A known type without a loader is "Unsupported", a type outside the known ones is "Unknown".
    // The last case fails on the absent Y, since a child's position is read before its loader is
    // called.
    std::vector<Case> cases = {
        {"signs", "Signs { 0 { Text = \"Hi\" X = 1 Y = 1 } }", "Unsupported block <Signs> in Location A"},
        {"towns", "Towns { Rill { X = 1 Y = 1 Castle = \"Keep\" } }",
         "Unsupported block <Towns> in Location A"},
        {"castles", "Castles { Keep { X = 1 Y = 1 } }", "Unsupported block <Castles> in Location A"},
        {"armies", "Armies { 000 { X = 1 Y = 1 } }", "Unsupported block <Armies> in Location A"},
        {"a Misc type", "Misc { King { Type = \"KingsCastle\" X = 1 Y = 2 } }",
         "Unsupported block <Misc.KingsCastle> in Location A"},
        {"an unknown Misc type", "Misc { Odd { Type = \"Shrine\" X = 1 Y = 2 } }",
         "Unknown Map Object Type: Shrine"},
        {"a Misc child without its position", "Misc { Odd { Type = \"TeachSpells\" X = 1 } }",
         "Not found ID <Y> in Location A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(loadWorld(continentText("A", 0, c.blocks)), c.fatal);
        TearDown();
    }
    // The loaders are still taken away here: a block with nothing in it passes without one.
    EXPECT_NO_FATAL(
        loadWorld(continentText("A", 0, "Signs { }\nTowns { }\nCastles { }\nArmies { }\nMisc { }\n")));
}

TEST_F(WorldLoad, MiscTypesGoToTheirLoaders) {
    s_misc.clear();
    ScopedMiscLoader teacher(LocationBlock::TeachSpells, recordMisc);
    ScopedMiscLoader dwelling(LocationBlock::WarriorsSource, recordMisc);
    loadWorld(continentText("A", 0,
                            "Misc {\n Velmora { Type = \"TeachSpells\" X = 3 Y = 4 Cost = 5000 }\n"
                            " Hut { Type = \"WarriorsSource\" X = 5 Y = 6 Units = \"Peasants\" }\n}\n"));
    // The children arrive in name order, Hut before Velmora, though the text has them the other
    // way round.
    EXPECT_EQ(s_misc, (std::vector<std::string>{"Hut at 5,6 cost 0", "Velmora at 3,4 cost 5000"}));
}

} // namespace
