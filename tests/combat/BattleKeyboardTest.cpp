// A battle on a device without a stylus: "Fly" and "Shoot" put a cursor on the field that the
// direction keys move and select confirms; and the stylus press that ends such a cursor.
#include <gtest/gtest.h>

#include "engine/core/ResourceRegistry.h"
#include "tests/combat/BattleTestSupport.h"

namespace {

using combat_test::BattleTest;

class NoStylusSink : public LandscapeSink {
public:
    bool hasPointer() const override { return false; }
};

class KeypadBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The keypad's digits point; the GUI's arrows move the focus over the buttons.
        for (const char* digit : {"7", "8", "9", "4", "6", "1", "2", "3", "5"})
            setSetting(NarrowString("cmd_key_") + digit, digit);
        loadCommandKeyBindings();
    }
    bool shown(const char* button) const { return form().findChild(button)->isVisible(); }
    // The focus to the button, then select presses it on the next tick.
    void press(const char* button) {
        for (int i = 0; i < 5 && !form().findChild(button)->isFocused(); ++i)
            key(VK_RIGHT);
        ASSERT_TRUE(form().findChild(button)->isFocused()) << button;
        key(VK_SPACE);
        tick();
    }

    NoStylusSink keypad;
};

TEST_F(KeypadBattleTest, FlyingByTheCursor) {
    startBattle("Hawkriders:10,Bowmen:10", "Wardens:5");
    EXPECT_TRUE(shown("Fly"));
    EXPECT_FALSE(shown("Shoot"));
    press("Fly");
    EXPECT_EQ(form().targetingMode(), kTargetCursor);
    EXPECT_EQ(field().cursorMode(), kCursorFly);
    EXPECT_EQ(field().cursorCell(), (Point{0, 0}));
    EXPECT_EQ(field().cursorImage(), "Img\\Arrows\\fly");
    EXPECT_EQ(status(), u"Select new location");
    EXPECT_FALSE(shown("Fly"));
    key('6');
    key('6');
    key('3');
    key('8');
    key('8'); // the top row: no further
    EXPECT_EQ(field().cursorCell(), (Point{3, 0}));
    key('2');
    key(VK_SPACE);
    EXPECT_EQ(def(hero(0)).cell, (Point{3, 1}));
    EXPECT_EQ(form().targetingMode(), kTargetNone);
    EXPECT_EQ(field().cursorMode(), kCursorNone);
    EXPECT_EQ(status(), u"Hawkriders, MV: 2");
    EXPECT_FALSE(shown("Fly")) << "flown";
    key('6');
    EXPECT_EQ(def(hero(0)).cell, (Point{4, 1})) << "the keys step the squad again";
}

TEST_F(KeypadBattleTest, AFlightOntoASquadOrAnObstacleIsNotTaken) {
    startBattle("Hawkriders:10,Bowmen:10", "Wardens:5");
    form().grid().set({1, 0}, 2);
    press("Fly");
    key('2');
    key(VK_SPACE);
    EXPECT_EQ(def(hero(0)).cell, (Point{0, 0})) << "the bowmen stand there";
    key('9');
    key(VK_SPACE);
    EXPECT_EQ(def(hero(0)).cell, (Point{0, 0})) << "an obstacle";
    EXPECT_EQ(field().cursorMode(), kCursorFly) << "the cursor waits for a cell it can take";
    key(VK_ESCAPE);
    EXPECT_EQ(form().targetingMode(), kTargetNone);
    EXPECT_EQ(field().cursorMode(), kCursorNone);
    EXPECT_EQ(status(), u"Hawkriders, Fly");
    EXPECT_TRUE(shown("Fly"));
}

TEST_F(KeypadBattleTest, ShootingByTheCursor) {
    startBattle("Bowmen:10,Wardens:1", "Wardens:5,Spearmen:5");
    EXPECT_TRUE(shown("Shoot"));
    press("Shoot");
    EXPECT_EQ(field().cursorMode(), kCursorShoot);
    EXPECT_EQ(status(), u"Select target");
    for (int i = 0; i < 5; ++i)
        key('6');
    key('2');
    key(VK_RETURN); // start confirms as select does
    EXPECT_EQ(def(hero(0)).shotsLeft, 3);
    EXPECT_EQ(field().cursorMode(), kCursorNone);
    EXPECT_EQ(status().substr(0, 19), u"Bowmen vs Spearmen ") << "the line keeps the shot's result";
}

TEST_F(KeypadBattleTest, ARefusedShotKeepsTheCursorAndItsReason) {
    startBattle("Bowmen:10,Wardens:1", "Wardens:5,Spearmen:5");
    place(enemy(1), {1, 1});
    press("Shoot");
    key('6');
    key('6');
    key('3');
    key('6');
    key('6');
    key('7');
    key('6');
    key('5');
    EXPECT_EQ(field().cursorCell(), (Point{5, 0}));
    EXPECT_EQ(status(), u"Can't shoot");
    EXPECT_EQ(field().cursorMode(), kCursorShoot);
    EXPECT_EQ(def(hero(0)).shotsLeft, 4);
}

// A press on a device that has a stylus after all ends the cursor before anything else: the tap
// acts as a tap, never as the confirmation of what the keys were aiming.
TEST_F(BattleTest, APressEndsTheKeyboardCursorFirst) {
    startBattle("Hawkriders:10,Bowmen:10", "Wardens:5");
    GuiMessage fly("Button");
    sendGuiMessage(form().findChild("Fly").get(), &form(), fly);
    ASSERT_EQ(form().targetingMode(), kTargetCursor);
    ASSERT_EQ(field().cursorMode(), kCursorFly);
    pressCell({4, 3});
    EXPECT_EQ(form().targetingMode(), kTargetNone);
    EXPECT_EQ(field().cursorMode(), kCursorFly) << "the press's own gesture";
    liftOnCell({4, 3});
    EXPECT_EQ(def(hero(0)).cell, (Point{4, 3}));
    EXPECT_EQ(status(), u"Hawkriders, MV: 2");
}

} // namespace

namespace {

TEST_F(KeypadBattleTest, EndingTheTurnEndsTheCursor) {
    startBattle("Hawkriders:10,Bowmen:10", "Wardens:5");
    press("Fly");
    ASSERT_EQ(field().cursorMode(), kCursorFly);
    press("Turn");
    EXPECT_TRUE(form().enemySideToMove());
    EXPECT_EQ(form().targetingMode(), kTargetNone);
    EXPECT_EQ(field().cursorMode(), kCursorNone);
}

} // namespace

namespace {

// Without a stylus a spell is aimed by the keys: the cursor starts on the current squad with the
// spell's picture, the direction keys move it, select applies the spell on a cell it takes. The
// teleport's second step keeps the cursor for its new cell.
TEST_F(KeypadBattleTest, AimingSpellsByTheCursor) {
    MainHero& leader = MainHero::instance();
    leader.enableSpells();
    leader.addSpellPower(3);
    leader.spells()->add("TeleportSpell", 1);
    startBattle("Spearmen:10", "Shades:5");
    key('U');
    ASSERT_EQ(form().children().front()->name(), "CombatSpells");
    auto& list = dynamic_cast<Container&>(*form().children().front());
    for (int i = 0; i < 10 && !list.findChild("CItem1")->isFocused(); ++i)
        key(VK_DOWN);
    ASSERT_TRUE(list.findChild("CItem1")->isFocused());
    key(VK_SPACE);
    tick();
    EXPECT_EQ(form().targetingMode(), kTargetAnySquad);
    EXPECT_EQ(field().cursorMode(), kCursorSpellKeys);
    EXPECT_EQ(field().cursorCell(), (Point{0, 0}));
    EXPECT_EQ(field().cursorImage(), "Img\\Arrows\\$Spell");
    EXPECT_EQ(status(), u"Select army to Teleport") << "the spell's own prompt";
    key('3');
    key(VK_SPACE);
    EXPECT_EQ(field().cursorCell(), (Point{1, 1})) << "nobody there: the cursor waits";
    key('7');
    key(VK_SPACE);
    EXPECT_EQ(form().targetingMode(), kTargetEmptyCell);
    EXPECT_EQ(field().cursorMode(), kCursorSpellKeys) << "on to the new cell";
    key('6');
    key('6');
    key(VK_SPACE);
    EXPECT_EQ(def(hero(0)).cell, (Point{2, 0}));
    EXPECT_EQ(field().cursorMode(), kCursorNone);
    EXPECT_EQ(form().targetingMode(), kTargetNone);
    EXPECT_EQ(leader.spells()->count("TeleportSpell"), 0);
}

} // namespace
