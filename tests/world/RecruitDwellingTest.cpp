// Recruitment dwellings: what the recruit form lets the player hire and what leaving it hires, the
// dwelling's ground, its weekly refill, its name and record, and "Misc" dwellings.
#include "game/world/RecruitDwelling.h"

#include "engine/core/MemoryStream.h"
#include "engine/gui/Label.h"
#include "engine/gui/NumField.h"
#include "game/world/SaveChunk.h"
#include "game/world/StreamStrings.h"
#include "game/world/WarriorsForm.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"
#include "tests/world/WorldFixture.h"

namespace {

// A child that keeps the last "TmpGold" it was sent.
class GoldPreview : public Widget {
public:
    // Returns false for "TmpGold" as well, so this child listens without claiming the message.
    bool handleMessage(GuiMessage& message) override {
        if (message.name == "TmpGold")
            shown = message.intArg;
        return false;
    }
    // Stays -1 until the first message. No row of the table has -1 gold, so a form that sends
    // nothing on loading fails the check.
    int shown = -1;
};

// Builds a dwelling and a recruit form around it. formOf keeps the count field, the warning and
// the gold preview in the members below, so a test can read them after the form has reacted.
class Recruiting : public SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        // The count field's buttons.
        std::filesystem::create_directories(root.path() / "root/Img");
        // A recursive copy makes the last folder of the target but not its parents, so root/Img
        // has to exist first.
        std::filesystem::copy(deviceDir() + "/Img/STDGUI", root.path() / "root/Img/STDGUI",
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        // The provider is shared state. It is cleared here so that the unit of the week set by one
        // test does not reach the next.
        setUnitOfWeekProvider(nullptr);
        SiteTest::TearDown();
    }

    // The dwelling is placed before it gets its unit, because the unit decides the ground to lay
    // at the dwelling's cell. Giving it the unit also fills its stock.
    CountedRef<RecruitDwelling> dwellingOf(const NarrowString& unit, Point cell = {5, 5}) {
        CountedRef<RecruitDwelling> dwelling = put<RecruitDwelling>(cell);
        dwelling->setUnit(unit);
        return dwelling;
    }
    // The form as the recruit screen builds it, with the children the table looks at.
    CountedRef<WarriorsForm> formOf(const CountedRef<RecruitDwelling>& dwelling) {
        // The children go in before onLoaded: the table reads the field's maximum, the warning and
        // the shown gold right after this, with no further message sent to the form.
        CountedRef<WarriorsForm> warriors = makeRef<WarriorsForm>(dwelling);
        warriors->setBounds({0, 0, 320, 240});
        count = addWidget<NumField>(*warriors, "Count", {100, 200, 100, 20});
        warning = addWidget<Label>(*warriors, "Warning", {0, 0, 100, 20});
        gold = addWidget<GoldPreview>(*warriors, "GoldInfo", {250, 0, 60, 20});
        warriors->onLoaded();
        return warriors;
    }
    // Hands the form the message a changed count causes. The count field itself is not touched and
    // nothing here checks the range, so callers pass a number from 0 to the largest count.
    static void choose(WarriorsForm& warriors, int n) {
        GuiMessage changed("NumChanged");
        changed.intArg = n;
        warriors.handleMessage(changed);
    }

    CountedRef<NumField> count;
    CountedRef<Label> warning;
    CountedRef<GoldPreview> gold;
};

TEST_F(Recruiting, TheLargestCountAndWhatLeavingHires) {
    struct Case {
        const char* what;
        // Leadership and bonus belong to the hero; lead is what one unit takes of them, written to
        // the unit's configuration together with stock and cost.
        int leadership, bonus, lead;
        const char* army;
        int stock, gold, cost;
        int largest;
        bool overflow;
        // The army after hiring the largest count.
        const char* armyAfter;
    };
    // The smallest limit wins. In the first row (100 + 20) / 10 = 12 archers can be led, 5 are
    // there already, so 7 remain, although stock and gold would allow 30. In the gold row 250 / 60
    // gives 4, rounded down. With Lead 5 and leadership 10 the result 2 - 5 is negative and
    // becomes 0. A cost of 0 must not be divided by. Five squads leave no place for a new unit,
    // but an existing squad of that unit still grows, from 2 to 32.
    const Case cases[] = {
        {"leadership with its bonus, minus those led already", 100, 20, 10, "Archers:5", 30, 10000, 10, 7,
         false, "Archers:12"},
        {"gold", 1000, 0, 1, "", 30, 250, 60, 4, false, "Archers:4"},
        {"stock", 1000, 0, 1, "", 3, 10000, 10, 3, false, "Archers:3"},
        {"an empty dwelling", 1000, 0, 1, "", 0, 10000, 10, 0, false, ""},
        {"more led already than the leadership allows", 10, 0, 5, "Archers:5", 30, 10000, 10, 0, false,
         "Archers:5"},
        {"a unit that costs nothing: no gold needed", 1000, 0, 1, "", 30, 0, 0, 30, false, "Archers:30"},
        {"gold below nothing (the boat's rent)", 1000, 0, 1, "", 30, -100, 10, 0, false, ""},
        {"five squads of other units", 1000, 0, 1, "Peasants:1,Wights:1,Leeches:1,Demons:1,Peasants:2", 30,
         10000, 10, 0, true, "Peasants:1,Wights:1,Leeches:1,Demons:1,Peasants:2"},
        {"five squads, one of the unit", 1000, 0, 1, "Peasants:1,Wights:1,Leeches:1,Demons:1,Archers:2", 30,
         10000, 10, 30, false, "Peasants:1,Wights:1,Leeches:1,Demons:1,Archers:32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSites("Army { Units { Archers { Lead = " + std::to_string(c.lead) +
                  " Cost = " + std::to_string(c.cost) + " Avail = " + std::to_string(c.stock) + " } } }");
        // The rows rely on nothing being carried over: the one with leadership 10 reaches 0 only
        // if the 1000 of the rows before it is gone.
        MainHero& hero = MainHero::instance();
        hero.addLeadership(c.leadership);
        hero.raiseControl(c.bonus);
        hero.setGold(c.gold);
        hero.army()->parse(c.army);
        CountedRef<RecruitDwelling> dwelling = dwellingOf("Archers");
        // The form comes last, after the hero's gold, leadership and army and the dwelling's
        // stock, since it works out its limits from them.
        CountedRef<WarriorsForm> warriors = formOf(dwelling);
        EXPECT_EQ(warriors->largestCount(), c.largest);
        EXPECT_EQ(count->maximum(), c.largest);
        EXPECT_EQ(warning->text(), c.overflow ? u"Army Overflow" : u"");
        EXPECT_EQ(gold->shown, c.gold);

        // Choosing changes just the preview and the remaining number. In the first row the shown
        // gold falls to 10000 - 7 * 10 = 9930.
        choose(*warriors, c.largest);
        EXPECT_EQ(gold->shown, c.gold - c.largest * c.cost);
        EXPECT_EQ(warriors->remaining(), c.stock - c.largest);
        // Leaving the form is what hires: the army, the hero's gold and the dwelling's stock are
        // compared after this call. A count of 0 must not add an empty squad, which is why the
        // army text of the empty dwelling stays "".
        EXPECT_TRUE(warriors->onCancel());
        EXPECT_EQ(hero.army()->toText(), c.armyAfter);
        EXPECT_EQ(hero.gold(), c.gold - c.largest * c.cost);
        EXPECT_EQ(dwelling->available(), c.stock - c.largest);
    }
}

TEST_F(Recruiting, TheFormsLinesShowTheChosenCount) {
    loadSites("Army { Units { Archers { Lead = 10 Cost = 60 Avail = 9 } } }");
    MainHero& hero = MainHero::instance();
    hero.addLeadership(100);
    hero.raiseControl(20);
    hero.setGold(25000);
    hero.army()->parse("Archers:5");
    CountedRef<WarriorsForm> warriors = formOf(dwellingOf("Archers"));
    const char* lines[] = {"Place", "UnitName", "AvailCount", "Cost", "GP", "Limit", "How"};
    // These labels join after the form was loaded, so their texts come from the refresh that the
    // next count message causes.
    for (const char* line : lines)
        addWidget<Label>(*warriors, line, {0, 0, 100, 20});
    choose(*warriors, 2);
    auto text = [&](const char* line) { return warriors->findChild(line)->text(); };
    EXPECT_EQ(text("Place"), u"Crown");
    EXPECT_EQ(text("UnitName"), u"Archers.");
    // The two sevens have different sources: here it is the stock of 9 minus the 2 chosen, while
    // the limit below is 12 that can be led minus the 5 in the army.
    EXPECT_EQ(text("AvailCount"), u"Available: 7");
    EXPECT_EQ(text("Cost"), u"Cost= 60 each");
    // Gold above 9999 in thousands and the translated "000".
    EXPECT_EQ(text("GP"), u"GP=24000");
    EXPECT_EQ(text("Limit"), u"You may recruit up to 7");
    EXPECT_EQ(text("How"), u"Recruit how many");
    EXPECT_EQ(warriors->findChild("UnitName")->color(kColorNorm), 0xFFFFFF00u);
    EXPECT_EQ(warriors->findChild("GP")->color(kColorNorm), 0xFFDCDCDCu);
    // Leaving with nothing chosen hires nothing.
    choose(*warriors, 0);
    // A new choice replaces the earlier one. If the 2 had stuck, the army would be "Archers:7" and
    // the gold 24880.
    warriors->onCancel();
    EXPECT_EQ(hero.army()->toText(), "Archers:5");
    EXPECT_EQ(hero.gold(), 25000);
}

TEST_F(Recruiting, ADwellingTakesTheGroundOfItsUnitsSourceOnTheGridOnly) {
    loadSites();
    // Crown has a dwelling terrain, Dungeon none.
    CountedRef<RecruitDwelling> crown = dwellingOf("Peasants", {5, 5});
    EXPECT_EQ(continent(0).terrainKind({5, 5}), 70);
    // The stock is full at once, without waiting for a new week.
    EXPECT_EQ(crown->available(), 30);
    dwellingOf("Wights", {6, 6});
    EXPECT_EQ(continent(0).terrainKind({6, 6}), 3);
    // Cells left of, below and diagonally past the grid: laying the ground has to be skipped
    // there, not reported.
    for (Point outside : {Point{-1, 5}, Point{5, 64}, Point{64, 64}})
        EXPECT_NO_FATAL(dwellingOf("Peasants", outside));
    EXPECT_FATAL(dwellingOf("Nobody"), "Invalid Unit ID: <Nobody>");
}

TEST_F(Recruiting, TheUnitsWeekRefillsOnlyItsDwellings) {
    loadSites();
    CountedRef<RecruitDwelling> peasants = dwellingOf("Peasants", {5, 5});
    CountedRef<RecruitDwelling> archers = dwellingOf("Archers", {6, 6});
    // Both stocks are lowered after the units are set, since setting a unit fills the stock and
    // would hide whether the new week did.
    peasants->setAvailable(4);
    archers->setAvailable(2);
    setUnitOfWeekProvider([] { return NarrowString("Peasants"); });
    peasants->onNewWeek();
    archers->onNewWeek();
    EXPECT_EQ(peasants->available(), 30);
    EXPECT_EQ(archers->available(), 2);
    EXPECT_EQ(peasants->displayName(), u"Crown: Peasants");
    EXPECT_EQ(peasants->overviewColor(), 0xFFFF40FFu);
}

TEST_F(Recruiting, TheRecordKeepsUnitAndStockAndRefusesWhatNoDwellingHolds) {
    loadSites();
    CountedRef<RecruitDwelling> dwelling = dwellingOf("Archers", {7, 8});
    dwelling->setAvailable(7);
    CountedRef<MemoryStream> stream = makeRef<MemoryStream>();
    dwelling->save(*stream);
    stream->seek(0);
    // The reader picks the class from the kind stored in the record, so the cast below also checks
    // that kind.
    CountedRef<MapObj> read = readMapObj(*stream, continent(0));
    auto* copy = dynamic_cast<RecruitDwelling*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->unitId(), "Archers");
    // 7 is not the full stock, so a load that gave the copy its unit after its stock would be
    // noticed.
    EXPECT_EQ(copy->available(), 7);
    EXPECT_EQ(copy->position(), (Point{7, 8}));
    // The record must be read to its last byte, because in a save the next data follows directly.
    EXPECT_EQ(stream->tell(), stream->size());

    // Writes a record by hand, in the order the reader expects: version byte, kind, an empty
    // string, two numbers for the cell, unit, stock. This gets values into a record that a
    // dwelling would not save itself.
    auto record = [](const char* unit, int stock) {
        CountedRef<MemoryStream> bytes = makeRef<MemoryStream>();
        const std::uint8_t version = 0;
        bytes->write(&version, 1);
        writeString(*bytes, "Recr");
        writeString(*bytes, "");
        writeI32(*bytes, 1);
        writeI32(*bytes, 1);
        writeString(*bytes, unit);
        writeI32(*bytes, stock);
        bytes->seek(0);
        return bytes;
    };
    EXPECT_FATAL(readMapObj(*record("Nobody", 3), continent(0)), "Invalid Unit ID: <Nobody>");
    EXPECT_FATAL(readMapObj(*record("Archers", -1), continent(0)),
                 "Invalid  format or save corrupted: Invalid stock of a dwelling");
}

class DwellingBlock : public WorldTest {};

TEST_F(DwellingBlock, AWarriorsSourceIsADwellingOfItsUnitsOnItsGround) {
    // The whole grid starts as 3, so the 70 found under the dwelling must come from its unit.
    putTerrain("A.ovmap", gridFile(3));
    loadWorld(continentText(
        "A", 0, "Misc {\n Farm { Type = \"WarriorsSource\" X = 4 Y = 5 Units = \"Peasants\" }\n}"));
    Location& a = *World::instance().location(0);
    ASSERT_EQ(a.objectCount(), 1);
    auto* dwelling = dynamic_cast<RecruitDwelling*>(a.object(0).get());
    ASSERT_NE(dwelling, nullptr);
    EXPECT_EQ(dwelling->id(), "");
    EXPECT_EQ(dwelling->unitId(), "Peasants");
    EXPECT_EQ(dwelling->position(), (Point{4, 5}));
    EXPECT_EQ(a.terrainKind({4, 5}), 70);
    // The reference and the pointer above lead into this world and must not be used from here on.
    World::instance().clear();
    EXPECT_FATAL(
        loadWorld(continentText("A", 0, "Misc {\n Farm { Type = \"WarriorsSource\" X = 4 Y = 5 }\n}")),
        "Not found ID <Units> in Location A");
}

} // namespace
