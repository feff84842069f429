// The army view on the default data set: the slots of the hero's army, the dismissal with its box,
// the view a battle opens, and the ways back.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayViewsSupport.h"
#include "engine/gui/Animation.h"
#include "engine/gui/Image.h"
#include "game/shell/ArmyView.h"
#include "game/world/UnitTables.h"

namespace {

class ArmyViewTest : public PlayViewsTest {
protected:
    void openWith(const NarrowString& army, bool dismissing = true) {
        MainHero& hero = MainHero::instance();
        // Emptied first, so the army holds just the squads named in the text, whatever an earlier
        // round of the same test left behind.
        hero.army()->clear();
        hero.parseArmy(army);
        showArmyScreen(dismissing);
        // A failed assertion here returns from this helper only; the calling test is marked as
        // failed but carries on.
        ASSERT_TRUE(isActiveScreen(&armyScreen()));
    }
    static WideString line(const char* prefix, int slot) {
        CountedRef<Widget> widget = child(formatString("%s%d", prefix, slot));
        // A missing widget reads as "?" and not as an empty text, so it cannot pass for the blank
        // line of an empty slot.
        return widget ? widget->text() : u"?";
    }
    // The buttons are numbered from 1 and the slots from 0: Dism1 belongs to slot 0, Dism5 to slot
    // 4.
    static bool dismissEnabled(int button) { return child(formatString("Dism%d", button))->isEnabled(); }
};

// The expected lines of one filled slot, in the order the tables list them. Morale is not among
// them, as the test asks the army for that text.
struct SlotLines {
    const char16_t* count;
    const char16_t* name;
    const char16_t* sl;
    const char16_t* mv;
    const char16_t* hit;
    const char16_t* dmg;
    const char16_t* cost;
};

TEST_F(ArmyViewTest, ThreeSquadsFillTheirSlotsAndTheOthersStayEmpty) {
    openWith("Cavalry:2,Peasants:20,Duskwings:5");
    const SlotLines squads[] = {
        {u"2", u"Cavalry", u"SL: 3", u"MV: 3", u"HitPts: 50", u"Damage: 6-12", u"G-Cost: 50"},
        {u"20", u"Peasants", u"SL: 1", u"MV: 1", u"HitPts: 20", u"Damage: 20-20", u"G-Cost: 20"},
        {u"5", u"Duskwings", u"SL: 2", u"MV: Fly", u"HitPts: 30", u"Damage: 5-15", u"G-Cost: 35"},
    };
    const CountedRef<Army>& army = MainHero::instance().army();
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const SlotLines& want = squads[slot];
        EXPECT_EQ(line("Count", slot), want.count);
        EXPECT_EQ(line("Name", slot), want.name);
        EXPECT_EQ(line("SL", slot), want.sl);
        EXPECT_EQ(line("MV", slot), want.mv);
        EXPECT_EQ(line("Morale", slot), u"Morale: " + army->moraleText(slot));
        EXPECT_EQ(line("Hit", slot), want.hit);
        EXPECT_EQ(line("Dmg", slot), want.dmg);
        EXPECT_EQ(line("Cost", slot), want.cost);
        EXPECT_EQ(child(formatString("Cost%d", slot))->color(kColorNorm), 0xFFFFFFFFu);
        // A filled slot takes its background from the table entry of its unit, so the expected
        // colour is read there; an empty slot is plain grey.
        EXPECT_EQ(child(formatString("InfoBk%d", slot))->color(kColorBackground),
                  army->squad(slot)->unit().source->color);
        auto* animation = dynamic_cast<Animation*>(child(formatString("UnitAnim%d", slot)).get());
        ASSERT_TRUE(animation && animation->clip());
        auto* tile = dynamic_cast<Image*>(child(formatString("UnitBk%d", slot)).get());
        EXPECT_TRUE(tile && tile->image());
        EXPECT_TRUE(dismissEnabled(slot + 1));
    }
    for (int slot = 3; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        for (const char* prefix : {"Count", "Name", "SL", "MV", "Morale", "Hit", "Dmg", "Cost"})
            EXPECT_EQ(line(prefix, slot), u"") << prefix;
        EXPECT_EQ(child(formatString("InfoBk%d", slot))->color(kColorBackground), 0xFF808080u);
        auto* animation = dynamic_cast<Animation*>(child(formatString("UnitAnim%d", slot)).get());
        ASSERT_TRUE(animation);
        // The animation widget stays in an empty slot and only loses its clip, so this is tested
        // apart from the widget's presence.
        EXPECT_FALSE(animation->clip());
        auto* tile = dynamic_cast<Image*>(child(formatString("UnitBk%d", slot)).get());
        EXPECT_TRUE(tile && tile->image()) << "the grass lies behind an empty slot too";
        EXPECT_FALSE(dismissEnabled(slot + 1));
    }
    EXPECT_EQ(child("Header")->text(), u"Click here to exit");
    shot("army-view.png");
}

TEST_F(ArmyViewTest, ASquadTheLeadershipCannotHoldIsOutOfControl) {
    openWith("Cavalry:2,Emberdrakes:40");
    // Makes sure the army itself counts the 40 as too many before the text is judged; with a
    // stronger hero the next line would fail for another reason.
    ASSERT_TRUE(MainHero::instance().army()->squad(1)->isOutOfControl());
    EXPECT_EQ(line("Morale", 1), u"Out of control");
    EXPECT_NE(line("Morale", 0), u"Out of control");
}

TEST_F(ArmyViewTest, AFlierWhoseMovementLineIsTooWideShowsFlyAlone) {
    openWith("Cavalry:2,Duskwings:5");
    CountedRef<Font> font = child("MV0")->font();
    // Too narrow for the walker's line as well.
    int narrow = std::min(font->measure(u"MV: Fly").w, font->measure(u"MV: 3").w) - 1;
    for (int slot = 0; slot < 2; ++slot) {
        CountedRef<Widget> mv = child(formatString("MV%d", slot));
        mv->setBounds({mv->bounds().x, mv->bounds().y, narrow, mv->bounds().h});
    }
    // The texts were chosen for the old width, so the form has to fill its lines again. The cast
    // to a reference throws if another form is showing.
    dynamic_cast<ArmyForm&>(form()).refresh();
    EXPECT_EQ(line("MV", 1), u"Fly");
    EXPECT_EQ(line("MV", 0), u"MV: 3") << "a walker's line stays whole";
}

TEST_F(ArmyViewTest, TheDismissBoxRemovesTheSquadOnlyOnYes) {
    struct Case {
        const char* answer;
        const char* army;
    };
    // "Yes" has to stay last, because the checks after the loop look at the view and the army it
    // leaves.
    const Case cases[] = {{"esc", "Cavalry:2,Peasants:20,Duskwings:5"},
                          {"No", "Cavalry:2,Peasants:20,Duskwings:5"},
                          {"Yes", "Cavalry:2,Duskwings:5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        openWith("Cavalry:2,Peasants:20,Duskwings:5");
        tapChild("Dism2");
        CountedRef<MessageBoxForm> box = popup<MessageBoxForm>();
        ASSERT_TRUE(box);
        EXPECT_EQ(dynamic_cast<Widget&>(*box->findChild("StaticText")).text(),
                  u"Are you sure you want to dismiss the Peasants?");
        // Wrapped in a string so that the characters are compared; comparing the two pointers
        // would say nothing about the text.
        if (NarrowString(c.answer) == "esc")
            escape();
        else
            answer(c.answer);
        EXPECT_FALSE(popup<MessageBoxForm>()) << "the box closes";
        EXPECT_EQ(MainHero::instance().army()->toText(), c.army);
        EXPECT_TRUE(isActiveScreen(&armyScreen()));
    }
    // After "Yes" the view shows the army as it is now: the third squad moved up a slot.
    EXPECT_EQ(line("Name", 1), u"Duskwings");
    EXPECT_EQ(line("Name", 2), u"");
    // Two squads are left in slots 0 and 1, so the third button goes dead while the second now
    // serves the Duskwings.
    EXPECT_FALSE(dismissEnabled(3));
    EXPECT_TRUE(dismissEnabled(2));
}

TEST_F(ArmyViewTest, NoSquadIsDismissedFromTheLastOneOrInABattlesView) {
    struct Case {
        const char* army;
        bool dismissing;
    };
    // One case for each reason to refuse: a single squad that may not be given up, and three
    // squads in a view opened without the permission.
    const Case cases[] = {{"Cavalry:2", true}, {"Cavalry:2,Peasants:20,Duskwings:5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.army);
        openWith(c.army, c.dismissing);
        for (int button = 1; button <= 5; ++button)
            EXPECT_FALSE(dismissEnabled(button)) << button;
        // The press is forced although the button is disabled, so the form has to refuse by itself
        // and not rely on the button's state.
        forceButton(form(), "Dism1");
        EXPECT_FALSE(popup<MessageBoxForm>());
        EXPECT_EQ(MainHero::instance().army()->toText(), c.army);
    }
    // A button without a digit, or with one past the slots, names no squad either.
    openWith("Cavalry:2,Peasants:20");
    // Two squads and the permission are in place here, so only the name can stop the dismissal:
    // counted from 1, "Dism0" would be slot -1 and "Dism9" slot 8.
    for (const char* name : {"Dism", "Dism9", "Dism0"}) {
        forceButton(form(), name);
        EXPECT_FALSE(popup<MessageBoxForm>()) << name;
    }
}

TEST_F(ArmyViewTest, HeaderCancelAndEscReturnToTheScreenItCameFrom) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Opened anew for each way out, as the one before has already left the view.
        openWith("Cavalry:2");
        if (way == 0)
            tapChild("Header");
        else if (way == 1)
            tapChild("Cancel");
        else
            escape();
        EXPECT_TRUE(isActiveScreen(adventureScreen()));
    }
    // The permission outlives the view: it is still the one given by the last openWith, though
    // that view has been closed.
    EXPECT_TRUE(armyDismissAllowed());
    showArmyScreen(false);
    EXPECT_FALSE(armyDismissAllowed()) << "every opening sets the permission anew";
}

} // namespace
