// Loading the unit sources, units and morale groups from "Army", and the tables' lookups.
#include "game/world/UnitTables.h"

#include "game/world/UnitMorale.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ArmyRoster.h"

namespace {

using UnitTables = ArmyTest;

TEST_F(UnitTables, SourcesInNameOrderWithOpaqueColours) {
    loadRoster();
    ASSERT_EQ(unitSourceCount(), 2);
    const UnitSource* crown = unitSourceAt(0);
    const UnitSource* dungeon = unitSourceAt(1);
    EXPECT_EQ(crown->id, "Crown");
    EXPECT_EQ(crown->color, 0xFF2050A0u);
    EXPECT_EQ(crown->terr, 70);
    // The alpha byte of "80102030" is forced opaque; no "Terr" is -1.
    EXPECT_EQ(dungeon->color, 0xFF102030u);
    EXPECT_EQ(dungeon->terr, -1);
    EXPECT_EQ(&findUnitSource("Dungeon"), dungeon);
    EXPECT_EQ(unitSourceAt(2), nullptr);
    EXPECT_EQ(unitSourceAt(-1), nullptr);
    EXPECT_FATAL(findUnitSource("crown"), "Invalid Unit Source: <crown>");
}

TEST_F(UnitTables, UnitsByIndexWithTheirFiguresAndDefaults) {
    loadRoster();
    ASSERT_EQ(unitDefCount(), 5);
    const char* ids[] = {"Peasants", "Archers", "Wights", "Leeches", "Demons"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(unitDefAt(i)->id, ids[i]);
    EXPECT_EQ(unitDefAt(5), nullptr);

    const DefUnit& peasants = findDefUnit("Peasants");
    EXPECT_EQ(peasants.source, &findUnitSource("Crown"));
    EXPECT_EQ(peasants.sl, 1);
    EXPECT_EQ(peasants.cost, 10);
    EXPECT_EQ(peasants.avail, 30);
    // Optional keys: no bow, no shots, Lead of the unit's Hit, no flags; spoils 5 x Pay.
    EXPECT_EQ(peasants.bow1, 0);
    EXPECT_EQ(peasants.bow2, 0);
    EXPECT_EQ(peasants.shoot, 0);
    EXPECT_EQ(peasants.lead, 2);
    EXPECT_EQ(peasants.flags, 0u);
    EXPECT_EQ(peasants.killGold, 5);
    EXPECT_EQ(peasants.controllable(9), 4);

    const DefUnit& archers = findDefUnit("Archers");
    EXPECT_EQ(archers.bow1, 2);
    EXPECT_EQ(archers.bow2, 4);
    EXPECT_EQ(archers.shoot, 12);
    EXPECT_EQ(archers.lead, 5);
    EXPECT_EQ(archers.killGold, 15);
    EXPECT_EQ(archers.imageName(), "Img\\Army\\Archers.Layer 1");
    EXPECT_EQ(archers.animationName(), "Army:Archers");

    EXPECT_FATAL(findDefUnit("Wanderer"), "Invalid Unit ID: <Wanderer>");
    EXPECT_FATAL(findDefUnit(""), "Invalid Unit ID: <>");
}

TEST_F(UnitTables, FlagBitsAndTheUndead) {
    loadRoster();
    struct Case {
        const char* id;
        std::uint32_t flags;
        bool undead;
    };
    // Ghost is read before Vamp, but Vamp is 0x04 and Ghost 0x08; any value but 0 sets a flag.
    const Case cases[] = {
        {"Peasants", 0, false},
        {"Wights", kUnitGhost | kUnitUnspell, true},
        {"Leeches", kUnitVamp | kUnitFly, true},
        {"Demons", kUnitHalf | kUnitSpellShoot | kUnitHitsRegenerate, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findDefUnit(c.id).flags, c.flags) << c.id;
        EXPECT_EQ(findDefUnit(c.id).isUndead(), c.undead) << c.id;
    }
    EXPECT_EQ(kUnitVamp, 0x04u);
    EXPECT_EQ(kUnitGhost, 0x08u);
}

TEST_F(UnitTables, ALaterUnitOfTheSameIndexReplacesTheEarlierInPlace) {
    loadRoster("Army.Units.Archers2 { Index = 1 Source = \"Dungeon\" SL = 3 MV = 2 Hit = 7 Dmg1 = 1 Dmg2 = 1 "
               "Pay = 2 Cost = 5 }");
    ASSERT_EQ(unitDefCount(), 5);
    const DefUnit* second = unitDefAt(1);
    EXPECT_EQ(second->id, "Archers2");
    // Nothing of the replaced unit is left: its bow, shots and Lead are gone with it.
    EXPECT_EQ(second->bow2, 0);
    EXPECT_EQ(second->shoot, 0);
    EXPECT_EQ(second->lead, 7);
    EXPECT_FATAL(findDefUnit("Archers"), "Invalid Unit ID: <Archers>");
}

TEST_F(UnitTables, RecordsKeepTheirAddressesWhileTheTableGrows) {
    // Units named before a large index: the table grows past them while they are held.
    std::string overlay;
    for (int i = 5; i <= 255; ++i)
        overlay += "Army.Units.U" + std::to_string(1000 + i) + " { Index = " + std::to_string(i) +
                   " Source = \"Crown\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 Dmg2 = 1 Pay = 1 Cost = 1 }\n";
    loadRoster(overlay);
    ASSERT_EQ(unitDefCount(), 256);
    const DefUnit& first = findDefUnit("U1005");
    EXPECT_EQ(unitDefAt(5), &first);
    EXPECT_EQ(findDefUnit("Peasants").source, unitSourceAt(0));
    EXPECT_EQ(&findDefUnit("U1255"), unitDefAt(255));
}

TEST_F(UnitTables, MoraleListsOfEveryUnitNodeIndexedOrNot) {
    loadRoster();
    // Wanderer has no Index and no table entry, but its LowMorale counts.
    EXPECT_TRUE(inLowMoraleSet("Wanderer", "Archers"));
    EXPECT_FALSE(inLowMoraleSet("Wanderer", "Wights"));
    // "Kin,Kin" is the union of one group; items are not trimmed or checked against the table.
    EXPECT_EQ(highMoraleMap().at("Archers")->members(), (std::set<NarrowString>{"Peasants", "Archers"}));
    EXPECT_TRUE(inHighMoraleSet("Leeches", "Wanderer"));
    // Only string children of "Army.Groups" are groups: "Count" and "Nested" are not.
    EXPECT_EQ(lowMoraleMap().size(), 3u);
    EXPECT_EQ(highMoraleMap().size(), 3u);
    EXPECT_FALSE(inLowMoraleSet("Peasants", "Peasants"));
    EXPECT_FATAL(loadRoster("Army.Units.Wanderer.LowMorale = \"Count\""),
                 "Invalid morale group name <Count> for unit <Wanderer>");
}

TEST_F(UnitTables, NoGroupsNoMorale) {
    loadArmyTexts({"Army.Sources.S { Color = \"FF000000\" }\n"
                   "Army.Units.A { Index = 0 Source = \"S\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 Dmg2 = 1 Pay = 1 "
                   "Cost = 1 }"});
    EXPECT_EQ(unitDefCount(), 1);
    EXPECT_TRUE(lowMoraleMap().empty());
    EXPECT_TRUE(highMoraleMap().empty());
    EXPECT_FATAL(loadArmyTexts({"Army.Sources.S { Color = \"FF000000\" }\n"
                                "Army.Units.A { Index = 0 Source = \"S\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 "
                                "Dmg2 = 1 Pay = 1 Cost = 1 LowMorale = \"Any\" }"}),
                 "Invalid morale group name <Any> for unit <A>");
}

TEST_F(UnitTables, MissingSections) {
    EXPECT_FATAL(loadArmyTexts({"Army.Units.A.Index = 0"}), "Not found path: Army.Sources");
    EXPECT_FATAL(loadArmyTexts({"Army.Sources.S.Color = \"FF\""}), "Not found path: Army.Units");
    // A value where the section belongs is no section either.
    EXPECT_FATAL(loadArmyTexts({"Army.Sources = 1"}), "Not found path: Army.Sources");
    releaseRootDispatcher();
    EXPECT_FATAL(loadArmyDefs(), "Not found path: Army.Sources");
}

// Each malformed overlay names the fatal text it ends in on its first line: "; expect: <text>".
TEST_F(UnitTables, MalformedOverlays) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(armyFixtures() / "malformed")) {
        std::string overlay = fileText(entry.path());
        const std::string marker = "; expect: ";
        ASSERT_EQ(overlay.rfind(marker, 0), 0u) << entry.path();
        std::string expected = overlay.substr(marker.size(), overlay.find_first_of("\r\n") - marker.size());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_FATAL(loadRoster(overlay), expected);
        ++files;
    }
    EXPECT_GE(files, 13);
}

TEST_F(UnitTables, EveryUnitGetsItsFourFrameAnimationUnlessOneIsDefined) {
    AnimationDef own;
    own.firstFrame = "Img\\Army\\Knight1";
    own.count = 2;
    own.delay = 3;
    defineAnimation("Army:Peasants", own);
    loadRoster();
    const AnimationDef* archers = findAnimation("Army:Archers");
    ASSERT_NE(archers, nullptr);
    EXPECT_EQ(archers->firstFrame, "Img\\Army\\Archers.Layer 1");
    EXPECT_EQ(archers->count, 4);
    EXPECT_EQ(archers->delay, 1);
    EXPECT_EQ(findAnimation("Army:Peasants")->firstFrame, "Img\\Army\\Knight1");
    EXPECT_FALSE(animationExists("Army:Wanderer"));
}

TEST_F(UnitTables, AnimIniCannotNameAUnitAnimation) {
    // The ':' of "Army:<id>" is no identifier character: such a section is a syntax error, so a
    // unit's animation always comes from the unit itself.
    ReadBuffer text = bufferFromText("Army:Archers {\nName1st = \"Img\\\\Other1\"\n}\n");
    EXPECT_FATAL(loadAnimationsFromText(text), "Sintax error in line: Army<ERR>:Archers {");
    loadRoster();
    ReadBuffer again = bufferFromText("Other { Name1st = \"Img\\\\Other1\" }\n");
    loadAnimationsFromText(again);
    EXPECT_EQ(findAnimation("Army:Archers")->firstFrame, "Img\\Army\\Archers.Layer 1");
}

} // namespace
