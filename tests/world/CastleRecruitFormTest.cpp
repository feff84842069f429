// The king's recruit form on the default data set's form file with soldiers of the test's own figures:
// the limit beside the units the hero has, the rows a full army blocks, the gold left as counts are
// chosen and the hire on leaving, and a soldier without a price, who cannot be counted.
#include "game/world/CastleRecruitForm.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/gui/NumField.h"
#include "game/world/MainHero.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/DeviceSceneSupport.h"

namespace {

// The five royal soldiers with these Cost and Lead figures, and two other units; three ranks.
std::string rosterText(int knightsCost) {
    std::string units;
    const struct {
        const char* id;
        int cost;
        int lead;
    } rows[] = {{"Militia", 50, 1},           {"Archers", 80, 3},  {"Pikemen", 100, 5}, {"Cavalry", 250, 10},
                {"Knights", knightsCost, 20}, {"Peasants", 10, 1}, {"Gnomes", 45, 3}};
    int index = 0;
    for (const auto& row : rows)
        units +=
            formatString("    %s { Index = %d Source = \"Plains\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 Dmg2 = 1 "
                         "Pay = 1 Cost = %d Lead = %d }\n",
                         row.id, index++, row.cost, row.lead);
    return "Army {\n  Sources {\n    Plains { Color = \"FFD9B86A\" }\n  }\n  Units {\n" + units + "  }\n}\n" +
           "StartHero {\n  Knight {\n    Level0 { Title = \"A\" }\n    Level1 { Title = \"B\" }\n"
           "    Level2 { Title = \"C\" }\n  }\n}\n";
}

class CastleRecruitFormTest : public DeviceSceneTest {
protected:
    // The unit table is loaded before the hero is set up, and the hero is a shared instance, so he
    // is replaced first. His 100 leadership and 700 gold are the base of the figures in the tests.
    void SetUp() override {
        DeviceSceneTest::SetUp();
        loadArmyTexts({rosterText(800)});
        MainHero& hero = MainHero::instance();
        hero = MainHero();
        hero.setClassName("Knight");
        hero.addLeadership(100);
        hero.setGold(700);
    }
    void TearDown() override {
        // The form goes first, while the hero, the units and the device it was opened with are
        // still there.
        form = nullptr;
        MainHero::instance() = MainHero();
        clearArmyDefs();
        resetAnimations();
        DeviceSceneTest::TearDown();
    }
    static MainHero& hero() { return MainHero::instance(); }
    // Tests set the hero's army, rank and gold before this call, since the limits they then read
    // are worked out from them.
    void open() {
        form = makeRef<CastleRecruitForm>();
        form->load("CastleRecruit");
    }
    NumField& field(int k) { return dynamic_cast<NumField&>(*form->findChild(formatString("Count%d", k))); }
    WideString text(const char* child) { return form->findChild(child)->text(); }
    // The row's field as the player sets it: the value, then its report to the form.
    void choose(int k, int count) {
        field(k).setValue(count);
        GuiMessage changed("NumChanged");
        // The value is read back from the field, so the form is told what the field holds and not
        // what was asked for.
        changed.intArg = field(k).value();
        sendGuiMessage(&field(k), form.get(), changed);
    }

    CountedRef<CastleRecruitForm> form;
};

TEST_F(CastleRecruitFormTest, TheLimitIsTheLeadershipLeftBesideTheUnitsOfTheKind) {
    hero().raiseControl(20);
    hero().parseArmy("Archers:10");
    open();
    // (100 + 20) / 3 - 10.
    EXPECT_EQ(form->row(2).limit, 30);
    EXPECT_EQ(text("Name2"), u"Archers (30)");
    EXPECT_EQ(text("Limit2"), u"80");
    // The smaller bound wins: leadership would allow 30, but 700 / 80 is 8 after rounding down.
    EXPECT_EQ(field(2).maximum(), 8) << "700 gold buys eight at 80";
}

TEST_F(CastleRecruitFormTest, HigherRanksOpenTheLastRows) {
    struct Case {
        int rank;
        bool cavalry;
        bool knights;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.rank);
        hero().setLevel(c.rank, 0);
        // Gold is plentiful here so that only rank and leadership decide: 100 / 20 gives the 5
        // shown beside Knights.
        hero().setGold(100000);
        open();
        EXPECT_EQ(form->row(4).available, c.cavalry);
        EXPECT_EQ(form->row(5).available, c.knights);
        EXPECT_EQ(text("Name5"), c.knights ? u"Knights (5)" : u"Knights");
        EXPECT_EQ(text("Limit5"), c.knights ? u"800" : translate("N/A"));
        EXPECT_EQ(field(5).isEnabled(), c.knights);
    }
}

TEST_F(CastleRecruitFormTest, AFullArmyTakesOnlyUnitsItHasUnlessACountWasChosen) {
    hero().setGold(100000);
    // Four kinds take four of the five places in the army. Choosing archers claims the last one
    // although they are not hired yet.
    hero().parseArmy("Militia:1,Peasants:1,Gnomes:1,Pikemen:1");
    open();
    EXPECT_GT(field(2).maximum(), 0) << "one slot free";
    choose(2, 3);
    EXPECT_EQ(field(2).maximum(), 33) << "the chosen archers keep their row: (100 - 0) / 3";
    EXPECT_EQ(field(4).maximum(), 0) << "no slot left for cavalry";
    EXPECT_FALSE(field(4).isEnabled());
    EXPECT_GT(field(1).maximum(), 0) << "militia join their squad";
    EXPECT_GT(field(3).maximum(), 0);
}

TEST_F(CastleRecruitFormTest, TenMilitiaAtFiftyLeaveTwoHundredAndAreHiredOnLeaving) {
    hero().parseArmy("Archers:2");
    open();
    EXPECT_EQ(text("GP"), u"GP=700");
    EXPECT_EQ(field(2).maximum(), 8);
    choose(1, 10);
    EXPECT_EQ(form->goldLeft(), 200);
    EXPECT_EQ(text("GP"), u"GP=200");
    // Ten militia cost 500, and the 200 left divided by 80 gives 2. The row being edited keeps its
    // own count on top: 10 + 200 / 50 = 14.
    EXPECT_EQ(field(2).maximum(), 2) << "the gold left buys two archers";
    EXPECT_EQ(field(3).maximum(), 2);
    EXPECT_EQ(field(1).maximum(), 14) << "the count chosen plus what 200 buys";
    // Choosing only reserves; the hero pays when the form is committed.
    EXPECT_EQ(hero().gold(), 700);
    form->commit();
    EXPECT_EQ(hero().army()->toText(), "Archers:2,Militia:10");
    EXPECT_EQ(hero().gold(), 200);
    // The counts are cleared by the commit, which is why a second one hires and charges nothing.
    EXPECT_EQ(form->row(1).count, 0);
    form->commit();
    EXPECT_EQ(hero().gold(), 200) << "nothing twice";
}

TEST_F(CastleRecruitFormTest, ASoldierWithoutAPriceStaysDisabled) {
    // This table replaces the one from SetUp. At a price of 0 the gold cannot be divided into a
    // number of soldiers, so the row needs a rule of its own.
    loadArmyTexts({rosterText(0)});
    // The top rank makes the row available, which leaves the price as the only reason for the
    // disabled field.
    hero().setLevel(2, 0);
    open();
    EXPECT_TRUE(form->row(5).available);
    EXPECT_EQ(text("Limit5"), u"0");
    EXPECT_FALSE(field(5).isEnabled());
    EXPECT_EQ(field(5).maximum(), 0);
    // A choice in one row works out the maxima of the others again, which could turn the field
    // back on.
    choose(1, 2);
    EXPECT_FALSE(field(5).isEnabled()) << "still, after the other rows change";
}

} // namespace
