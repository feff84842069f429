// The garrison screen of a castle the test gives the player, in a new game on the default data set:
// walking into it, taking squads out and stationing squads for their pay, which buttons can be
// pressed, esc in both forms, and the castle kept or lost at the week's end.
#include <gtest/gtest.h>

#include "CastleSceneSupport.h"
#include "engine/gui/Animation.h"
#include "game/world/AddGarrisonForm.h"
#include "game/world/CastleGarrisonScreen.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/Location.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/RemoveGarrisonForm.h"
#include "platform/Messages.h"

namespace {

// The text lists squads as unit and count, as in "Pikemen:4,Gnomes:7". A fresh army is made on
// every call, so a castle given one shares it with no other test step.
CountedRef<Army> army(const char* text) {
    CountedRef<Army> made = makeRef<Army>();
    made->parse(text);
    return made;
}

// The fixture hands one monster castle to the player. Tests set the garrison, army and gold
// through enterWith, then read the result from the widgets of the top form and from the castle and
// hero themselves.
class GarrisonSceneTest : public CastleSceneTest {
protected:
    // The base set-up comes first because the castle is looked up in the world. If the assertion
    // fails, googletest skips the test body, so tests may use the castle without a check.
    void SetUp() override {
        CastleSceneTest::SetUp();
        const Location& first = *World::instance().location(0);
        // The search ends at the first castle of location 0 whose owner is tagged "Mon", and it
        // relies on the castle member still being null when it starts.
        for (int i = 0; i < first.castleCount() && !castle; ++i)
            if (castleAt(first, i)->owner()->tag() == "Mon")
                castle = castleAt(first, i);
        ASSERT_TRUE(castle);
        castle->setOwner(makeRef<PlayerOwner>(*castle));
        // The hero's castle count is raised by hand alongside the change of owner. The last test
        // depends on it: 1 while the castle is held, 0 once it is lost.
        hero().addCastles(1);
    }
    // The fixture gives up its reference before the base class tears down, so it does not keep the
    // castle alive past that point.
    void TearDown() override {
        castle = nullptr;
        CastleSceneTest::TearDown();
    }

    // Into the castle from its gate, the cell below it.
    void enter() { stepFrom({castle->x(), castle->y() - 1}, VK_UP); }
    // Into the castle with that garrison (none for null), the hero's army and gold.
    void enterWith(const char* garrison, const char* heroArmy, int gold) {
        // Null leaves the castle without any garrison object, which is a different state from an
        // army with no squads. Both occur in these tests. Everything is set before the step into
        // the castle, so the form opens on the finished state.
        castle->setGarrison(garrison ? army(garrison) : nullptr);
        hero().army()->clear();
        hero().parseArmy(heroArmy);
        hero().setGold(gold);
        enter();
    }
    // "10100": which of the five item buttons of the top sub-form can be pressed.
    template <typename Form> static std::string pressableItems() {
        std::string flags;
        for (int i = 0; i < Army::kSlots; ++i) {
            CountedRef<Widget> item = top<Form>()->findChild(formatString("Item%d", i));
            // A button that is not found counts as '0', just like one that is disabled. Position
            // in the string is the slot number, so "01000" means the second squad alone can be
            // pressed.
            flags += item && item->isEnabled() ? '1' : '0';
        }
        return flags;
    }
    static bool onGarrisonScreen() { return isActiveScreen(&CastleGarrisonScreen::instance()); }

    CountedRef<CastleObj> castle;
};

TEST_F(GarrisonSceneTest, WalkingIntoHisCastleShowsItsGarrisonToTake) {
    enterWith("Pikemen:4,Gnomes:7", "Militia:20", 1000);
    ASSERT_TRUE(onGarrisonScreen());
    EXPECT_EQ(hero().position(), (Point{castle->x(), castle->y() - 1})) << "the hero stays at the gate";
    EXPECT_EQ(CastleGarrisonScreen::instance().castle(), castle);
    ASSERT_TRUE(top<RemoveGarrisonForm>());
    EXPECT_EQ(hall()->subForms().size(), 1u);
    // The cast is to a reference, so a "Warrior" of another widget type throws std::bad_cast and
    // fails the test instead of yielding null.
    EXPECT_TRUE(dynamic_cast<Animation&>(*hall()->findChild("Warrior")).clip()) << "a soldier in the hall";
    EXPECT_EQ(textOf("Castle"), castle->nameText());
    EXPECT_EQ(textOf("Switch"), translate("Garrison"));
    EXPECT_EQ(textOf("Prompt"), translate("Select army to remove"));
    EXPECT_EQ(textOf("Exit"), translate("Click to return into game"));
    EXPECT_EQ(textOf("Item0"), translate("Pikemen") + u": 4");
    EXPECT_EQ(textOf("Item1"), translate("Gnomes") + u": 7");
    EXPECT_EQ(textOf("Item2"), translate("N/A"));
    EXPECT_EQ(pressableItems<RemoveGarrisonForm>(), "11000");
    saveShot("garrison-remove.png");
}

TEST_F(GarrisonSceneTest, TakingASquadMovesItIntoTheHerosArmyForNothing) {
    enterWith("Pikemen:4,Militia:7", "Militia:20", 1000);
    // Item1 is the seven militia. The hero already has twenty, so they merge into one squad of 27
    // and use no further slot.
    tap("Item1");
    EXPECT_EQ(hero().army()->toText(), "Militia:27") << "added to the squad of the same unit";
    EXPECT_EQ(castle->garrison()->toText(), "Pikemen:4");
    EXPECT_EQ(hero().gold(), 1000);
    EXPECT_EQ(pressableItems<RemoveGarrisonForm>(), "10000");
    tap("Item0");
    EXPECT_EQ(hero().army()->toText(), "Militia:27,Pikemen:4");
    // Taking the last squad leaves an army with no squads, not a null garrison: toText is still
    // called on it and gives an empty text.
    EXPECT_EQ(castle->garrison()->toText(), "");
    EXPECT_EQ(pressableItems<RemoveGarrisonForm>(), "00000");
}

TEST_F(GarrisonSceneTest, ASquadTheFullArmyCannotTakeStaysInTheCastle) {
    // Five different units fill the five slots, and gnomes are not among them, so there is neither
    // a squad to join nor a slot to open. The same text is compared again at the end to show that
    // nothing moved.
    const char* five = "Militia:5,Archers:5,Pikemen:5,Cavalry:1,Peasants:5";
    enterWith("Gnomes:7", five, 1000);
    ASSERT_TRUE(top<RemoveGarrisonForm>());
    // The press arrives all the same when the button is enabled: the army has no room.
    tap("Item0");
    EXPECT_EQ(castle->garrison()->toText(), "Gnomes:7");
    EXPECT_EQ(hero().army()->toText(), five);
}

TEST_F(GarrisonSceneTest, TakingMoreThanTheHeroCanLeadWarnsHim) {
    // A Knight of the first rank leads 100: twenty knights need 1200.
    enterWith("Knights:20", "Militia:20", 1000);
    tap("Item0");
    // The squad moves although it needs far more leadership than he has, at 1200 / 20 = 60 a
    // knight. The warning comes on top of the move and does not undo it.
    EXPECT_EQ(hero().army()->toText(), "Militia:20,Knights:20");
    EXPECT_TRUE(onGarrisonScreen());
    bool warned = false;
    // The message box is looked for among the hall's children, not its sub-forms. Once one is
    // found the flag stays true, whatever children follow.
    for (const CountedRef<Widget>& child : hall()->children())
        warned = warned || dynamic_cast<MessageBoxForm*>(child.get());
    EXPECT_TRUE(warned) << "the out-of-control warning over the hall";
}

TEST_F(GarrisonSceneTest, WhichSquadsCanBeStationed) {
    struct Case {
        const char* what;
        const char* garrison;
        const char* heroArmy;
        int gold;
        std::string pressable;
    };
    // Pay: Militia 2, Archers 8, Pikemen 10.
    const Case cases[] = {
        {"his last squad never", nullptr, "Militia:12", 100000, "00000"},
        {"one gold short of twelve militia's 24", nullptr, "Militia:12,Archers:3", 23, "00000"},
        {"the pay of either", nullptr, "Militia:12,Archers:3", 24, "11000"},
        {"a castle of five units takes only those", "Peasants:1,Gnomes:1,Pikemen:1,Cavalry:1,Knights:1",
         "Militia:12,Pikemen:2,Archers:3", 100000, "01000"},
        {"a garrison with room", "Archers:1", "Militia:12,Pikemen:2,Archers:3", 100000, "11100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterWith(c.garrison, c.heroArmy, c.gold);
        // The castle opens on the form for taking squads, so the stationing form has to be
        // switched to in every case.
        tap("Switch");
        ASSERT_TRUE(top<AddGarrisonForm>());
        EXPECT_EQ(pressableItems<AddGarrisonForm>(), c.pressable);
        // Each case must end on the map, because the next enterWith walks in from there again.
        key(VK_ESCAPE);
        EXPECT_TRUE(isActiveScreen(adventureScreen()));
    }
}

TEST_F(GarrisonSceneTest, StationingPaysTheSquadsWeekAndGivesAnEmptyCastleAGarrison) {
    enterWith(nullptr, "Militia:12,Archers:3,Pikemen:2", 1000);
    tap("Switch");
    ASSERT_TRUE(top<AddGarrisonForm>());
    EXPECT_EQ(hall()->subForms().size(), 1u) << "the switch puts the other form in this one's place";
    EXPECT_EQ(textOf("Switch"), translate("Remove"));
    EXPECT_EQ(textOf("Prompt"), translate("Select army to garrison"));
    EXPECT_EQ(textOf("Item1"), translate("Archers") + u": 24 gold");
    EXPECT_EQ(textOf("GP"), u"GP=1000");
    saveShot("garrison-add.png");
    tap("Item1");
    // Three archers at 8 a week cost 24, and 1000 - 24 leaves 976. The garrison was null until
    // this tap, so stationing has to create the army that receives them.
    EXPECT_EQ(hero().gold(), 976);
    ASSERT_TRUE(castle->garrison());
    EXPECT_EQ(castle->garrison()->toText(), "Archers:3");
    EXPECT_EQ(hero().army()->toText(), "Militia:12,Pikemen:2");
    EXPECT_EQ(textOf("GP"), u"GP=976");
    EXPECT_EQ(textOf("Item1"), translate("Pikemen") + u": 20 gold") << "the squads behind it move up";
    tap("Switch");
    ASSERT_TRUE(top<RemoveGarrisonForm>());
    EXPECT_EQ(textOf("Item0"), translate("Archers") + u": 3");
}

TEST_F(GarrisonSceneTest, EscLeavesEitherFormForTheMap) {
    // The castle is entered afresh in both rounds with the same squads, so the second round does
    // not depend on how the first one ended.
    for (bool stationing : {false, true}) {
        SCOPED_TRACE(stationing ? "stationing" : "taking");
        enterWith("Archers:2", "Militia:12,Pikemen:2", 1000);
        ASSERT_TRUE(onGarrisonScreen());
        if (stationing)
            tap("Switch");
        key(VK_ESCAPE);
        EXPECT_TRUE(isActiveScreen(adventureScreen()));
        EXPECT_FALSE(CastleGarrisonScreen::instance().castle()) << "the screen lets go of the castle";
    }
    enterWith("Archers:2", "Militia:12,Pikemen:2", 1000);
    tap("Exit");
    EXPECT_TRUE(isActiveScreen(adventureScreen()));
}

TEST_F(GarrisonSceneTest, AtTheWeeksEndAGarrisonedCastleStaysHisAndAnEmptyOneIsLost) {
    enterWith(nullptr, "Militia:12,Archers:3", 1000);
    tap("Switch");
    tap("Item1");
    key(VK_ESCAPE);
    // The week's end is triggered on the castle directly, without letting game time pass. The
    // three archers stationed just before are what keeps it his.
    castle->onNewWeek();
    EXPECT_EQ(castle->owner()->tag(), "My");
    EXPECT_EQ(hero().castleCount(), 1);

    // Plain enter keeps the garrison from the first half, which enterWith would replace. The tap
    // then takes the archers back out.
    enter();
    tap("Item0");
    // The garrison is still an object here, now with zero squads, and the castle is lost all the
    // same.
    EXPECT_EQ(castle->garrison()->squadCount(), 0);
    key(VK_ESCAPE);
    castle->onNewWeek();
    EXPECT_EQ(castle->owner()->tag(), "Mon") << "monsters take it back";
    EXPECT_GT(castle->garrison()->squadCount(), 0);
    EXPECT_FALSE(castle->isVisited());
    // The count falls back to 0 through onNewWeek itself, as the test does not lower it.
    EXPECT_EQ(hero().castleCount(), 0);
}

} // namespace
