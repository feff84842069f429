// map.ini: its lines exactly, and what the configuration reader makes of them over an ov.ini.
#include <gtest/gtest.h>

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"
#include "game/randommap/MapIniText.h"
#include "game/randommap/RandomMapGenerator.h"

namespace {

// Four small continents: the first with two castles and the king's, eleven bonuses and the teacher.
struct SmallSet {
    // The order inside the lists carries meaning. The first continent's last castle is the king's
    // and its last bonus is the teacher's spot, and the text lists both under Misc. Towns and the
    // other castles are paired by position, so the town at (21, 51) belongs to the castle at (10,
    // 20).
    SmallSet() {
        continents.resize(4);
        GrownContinent& first = continents[0];
        first.castles = {{10, 20}, {30, 40}, {20, 50}};
        first.towns = {{21, 51}, {40, 41}};
        // Eleven entries take the numbering past 009, which shows that names keep three digits.
        // Entry j has X = 5 + j.
        for (int j = 0; j < 11; ++j)
            first.bonuses.push_back({5 + j, 10});
        first.bonuses.push_back({7, 8});
        first.armies = {{12, 13}};
        for (int i = 1; i < 4; ++i) {
            continents[i].castles = {{i + 10, 11}};
            continents[i].towns = {{i + 20, 22}};
            continents[i].bonuses = {{i + 30, 33}};
        }
    }

    // The first number leaves out the king's castle: the first row says 2 while its continent
    // holds three castles. The second number shows up as the layer in EnemyIcon.
    const ContinentRow rows[4] = {{2, 1}, {1, 2}, {1, 3}, {1, 4}};
    std::vector<GrownContinent> continents;
};

// Without a root the text is read into a new tree. With one it is merged into that tree and the
// same root is returned, so a caller that passes its own root may ignore the result.
CountedRef<Dispatcher> parse(const NarrowString& text, CountedRef<Dispatcher> root = makeRef<Dispatcher>()) {
    ReadBuffer buffer = bufferFromText(text);
    parseConfig(root.get(), buffer);
    return root;
}

// A missing path fails the test without stopping it, and the value is then returned as it was
// constructed.
NarrowString stringAt(const Dispatcher& root, const NarrowString& path) {
    NarrowString value;
    ConfigValue* found = Dispatcher::findValue(&root, path);
    EXPECT_TRUE(found && found->getString(value)) << path;
    return value;
}

// The value starts at -1, which no test here expects, so a missing path also fails the comparison
// at the caller.
int intAt(const Dispatcher& root, const NarrowString& path) {
    int value = -1;
    ConfigValue* found = Dispatcher::findValue(&root, path);
    EXPECT_TRUE(found && found->getInt(value)) << path;
    return value;
}

// A missing node counts as 0 children but is also reported as a failure. A test that expects 0
// therefore proves that the block is there and empty, not that it is absent.
std::size_t childrenAt(const Dispatcher& root, const NarrowString& path) {
    CountedRef<Dispatcher> node = Dispatcher::findNode(&root, path);
    EXPECT_TRUE(node) << path;
    return node ? node->childCount() : 0;
}

} // namespace

TEST(MapIniText, TheFirstContinentsBlockLineByLine) {
    SmallSet set;
    const NarrowString text = formatMapIni(set.rows, set.continents);
    // The grid counts r from the top and the file counts Y from the bottom, so Y = 63 - r: the
    // bonus at r = 10 is written with Y=53. Backslashes are doubled in the file itself, hence four
    // of them in the literal.
    const NarrowString head = "; Modifications of OV.ini\n"
                              "Maps {\n"
                              "  ;************************** Vaelmark\n"
                              "  Vaelmark {\n"
                              "    Index = 0\n"
                              "    X0 = 1\n"
                              "    Y0 = 1\n"
                              "    EnemyIcon = \"Img\\\\Army\\\\Armies.Layer 1\"\n"
                              "    MapIcon = \"Img\\\\Inv\\\\A5\"\n"
                              "    Bonuses {\n"
                              "\t000 { X=5\tY=53 }\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // This runs from the last single-digit entry to the heading of the next continent. The
    // teacher's spot (7, 8) appears as Velmora with Y = 63 - 8 = 55 instead of as bonus 011. The
    // king's castle (20, 50) appears under Misc with Y = 13 and not under Castles. Tabs and spaces
    // count, since the text is compared exactly.
    const NarrowString rest = "\t009 { X=14\tY=53 }\n"
                              "\t010 { X=15\tY=53 }\n"
                              "    }\n"
                              "    Towns {\n"
                              "      Ostrevin {\n"
                              "\tX = 21\tY = 12 Castle = \"Keldraith\"\n"
                              "      }\n"
                              "      Pellavar {\n"
                              "\tX = 40\tY = 22 Castle = \"Gorvald\"\n"
                              "      }\n"
                              "    }\n"
                              "    Castles {\n"
                              "\t Keldraith { X = 10\tY = 43 }\n"
                              "\t Gorvald { X = 30\tY = 23 }\n"
                              "    }\n"
                              "    Armies {\n"
                              "\t000 { X=12\tY=50 }\n"
                              "    }\n"
                              "    Signs { @ }\n"
                              "    Misc { @\n"
                              "      Velmora {\n"
                              "\tType = \"TeachSpells\"\n"
                              "\tX = 7\tY = 55\n"
                              "\tCost = 5000\n"
                              "      }\n"
                              "      KingsCastle {\n"
                              "\tType = \"KingsCastle\"\tX = 20\tY = 13\n"
                              "      }\n"
                              "    }\n"
                              "  } ; end of Vaelmark\n"
                              "  ;************************** Sorrowen\n";
    EXPECT_NE(text.find(rest), NarrowString::npos);
    // The hero starts on the gate of the king's castle, one row below its centre: (20, 51) in the
    // grid, so Y0 = 63 - 51 = 12.
    const NarrowString tail = "  } ; end of Durmholt\n"
                              "} ; end of maps definition\n"
                              "StartHero.X0 = 20\n"
                              "StartHero.Y0 = 12\n";
    // The sizes are unsigned, so for a text shorter than the tail the subtraction below would wrap
    // round to a huge position.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(MapIniText, ReadsBackAsTheMapsAndTheHerosStart) {
    SmallSet set;
    CountedRef<Dispatcher> root = parse(formatMapIni(set.rows, set.continents));
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.Index"), 0);
    EXPECT_EQ(intAt(*root, "Maps.Durmholt.Index"), 3);
    // The reader turns each doubled backslash of the file back into a single one.
    EXPECT_EQ(stringAt(*root, "Maps.Vaelmark.EnemyIcon"), "Img\\Army\\Armies.Layer 1");
    // The third continent: letter B, digit 5, layer 3.
    EXPECT_EQ(stringAt(*root, "Maps.Ithquar.MapIcon"), "Img\\Inv\\B5");
    EXPECT_EQ(stringAt(*root, "Maps.Ithquar.EnemyIcon"), "Img\\Army\\Armies.Layer 3");
    EXPECT_EQ(stringAt(*root, "Maps.Durmholt.MapIcon"), "Img\\Inv\\B6");
    EXPECT_EQ(childrenAt(*root, "Maps.Vaelmark.Bonuses"), 11u) << "the teacher's spot is no bonus";
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.Bonuses.010.X"), 15);
    EXPECT_EQ(stringAt(*root, "Maps.Vaelmark.Towns.Pellavar.Castle"), "Gorvald");
    // The second town lies at r = 41, and 63 - 41 = 22.
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.Towns.Pellavar.Y"), 22);
    EXPECT_EQ(childrenAt(*root, "Maps.Vaelmark.Castles"), 2u) << "the king's castle is not listed";
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.Castles.Keldraith.Y"), 43);
    EXPECT_EQ(stringAt(*root, "Maps.Vaelmark.Misc.Velmora.Type"), "TeachSpells");
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.Misc.Velmora.Cost"), 5000);
    EXPECT_EQ(stringAt(*root, "Maps.Vaelmark.Misc.KingsCastle.Type"), "KingsCastle");
    // Only the first continent has a teacher and a king. The others still write a Misc block,
    // empty, because childrenAt would report a missing one.
    for (const char* id : {"Sorrowen", "Ithquar", "Durmholt"})
        EXPECT_EQ(childrenAt(*root, NarrowString("Maps.") + id + ".Misc"), 0u) << id;
    // The text sets these through dotted keys at the top level, and they read back as children of
    // a StartHero node.
    EXPECT_EQ(intAt(*root, "StartHero.X0"), 20);
    EXPECT_EQ(intAt(*root, "StartHero.Y0"), 12);
}

TEST(MapIniText, MergedOverAuthoredMapsItEmptiesSignsAndMiscAndOverwritesEntries) {
    SmallSet set;
    // This stands in the tree before map.ini is read, as ov.ini does. It holds entries that must
    // vanish (Welcome, Shrine), values that must change (X0, bonus 000) and values that must
    // survive (Enemies, Army).
    CountedRef<Dispatcher> root = parse("Maps {\n"
                                        "  Vaelmark {\n"
                                        "    Index = 0\n"
                                        "    X0 = 12\n"
                                        "    Signs { Welcome { Text = \"Hello\" X = 3 Y = 4 } }\n"
                                        "    Misc { Shrine { Type = \"WarriorsSource\" X = 5 Y = 6 } }\n"
                                        "    Bonuses { 000 { X = 1 Y = 2 } }\n"
                                        "    Enemies { StdDef = \"0\" }\n"
                                        "  }\n"
                                        "}\n"
                                        "StartHero { X0 = 2 Y0 = 3 Army = \"Peasants:20\" }\n");
    parse(formatMapIni(set.rows, set.continents), root);
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.X0"), 1);
    EXPECT_EQ(childrenAt(*root, "Maps.Vaelmark.Signs"), 0u);
    // The @ at the start of Misc drops the authored entries before the new ones are added, so
    // Velmora and KingsCastle remain and Shrine is gone.
    EXPECT_EQ(childrenAt(*root, "Maps.Vaelmark.Misc"), 2u);
    EXPECT_FALSE(Dispatcher::findNode(root.get(), "Maps.Vaelmark.Misc.Shrine"));
    // Bonuses is written without @, so here the authored entry of the same name is overwritten, X
    // going from 1 to 5.
    EXPECT_EQ(intAt(*root, "Maps.Vaelmark.Bonuses.000.X"), 5);
    // What map.ini does not write stays: the continent's armies and the hero's other keys.
    EXPECT_EQ(stringAt(*root, "Maps.Vaelmark.Enemies.StdDef"), "0");
    // The dotted keys touch X0 and Y0 alone. A StartHero block opened with @ would have lost the
    // army.
    EXPECT_EQ(stringAt(*root, "StartHero.Army"), "Peasants:20");
    EXPECT_EQ(intAt(*root, "StartHero.X0"), 20);
}

TEST(MapIniText, AGrownSetNamesItsNumberedEntriesFromZero) {
    RandomMapGenerator generator;
    ASSERT_TRUE(generator.generate(2718));
    CountedRef<Dispatcher> root = parse(formatMapIni(generator.rows(), generator.continents()));
    struct Expected {
        const char* id;
        std::size_t bonuses;
        const char* lastBonus;
        std::size_t armies;
        const char* lastArmy;
    };
    // The last name is one less than the count, since numbering starts at 000: 75 bonuses end at
    // 074. The first continent grows 76 bonus spots, and the one missing here is the teacher's.
    const Expected expected[] = {{"Vaelmark", 75, "074", 35, "034"},
                                 {"Sorrowen", 66, "065", 28, "027"},
                                 {"Ithquar", 44, "043", 10, "009"},
                                 {"Durmholt", 55, "054", 15, "014"}};
    for (const Expected& e : expected) {
        const NarrowString block = NarrowString("Maps.") + e.id;
        CountedRef<Dispatcher> bonuses = Dispatcher::findNode(root.get(), block + ".Bonuses");
        CountedRef<Dispatcher> armies = Dispatcher::findNode(root.get(), block + ".Armies");
        // Both nodes are used through their references below, so a missing block has to end the
        // test here.
        ASSERT_TRUE(bonuses && armies) << e.id;
        EXPECT_EQ(bonuses->childCount(), e.bonuses) << e.id;
        EXPECT_EQ(bonuses->firstChildName(), "000") << e.id;
        EXPECT_TRUE(bonuses->findChild(e.lastBonus)) << e.id;
        EXPECT_EQ(armies->childCount(), e.armies) << e.id;
        EXPECT_TRUE(armies->findChild(e.lastArmy)) << e.id;
    }
}
