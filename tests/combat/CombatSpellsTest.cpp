// Combat spells as the player casts them: the "Spells" pop-up, the prompt, the tapped cell, the
// effect, the copy the spell book gives up for it, and the refusals that keep the copy.
#include <gtest/gtest.h>

#include "game/combat/CombatSpellsForm.h"
#include "game/combat/VictoryBox.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/TextFormat.h"
#include "tests/combat/BattleTestSupport.h"

namespace combat_test {
namespace {

// The hero's spell power in these battles; the spells' values are the fixture's.
constexpr int kPower = 3;

class CombatSpellsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MainHero& hero = MainHero::instance();
        hero.enableSpells();
        hero.addSpellPower(kPower);
        for (const SpellBase* spell = firstSpell(); spell; spell = spell->next())
            hero.spells()->add(spell->id(), 2);
    }
    static int copies(const char* spell) { return MainHero::instance().spells()->count(spell); }
    CountedRef<Widget> popup() const {
        const auto& children = form().children();
        return !children.empty() && children.front()->name() == "CombatSpells" ? children.front() : nullptr;
    }
    // "Spells", then the spell's line of the pop-up.
    void cast(const char* spell) {
        tapButton("Spells");
        ASSERT_TRUE(popup()) << "the pop-up did not open";
        for (int slot = 0; slot < SpellSystem::instance().categoryCount(SpellCategory::Combat); ++slot)
            if (SpellSystem::instance().spellAt(SpellCategory::Combat, slot)->id() == spell) {
                Point p = dynamic_cast<Container&>(*popup())
                              .findChild(formatString("CItem%d", slot))
                              ->bounds()
                              .center();
                tapAt(p.x, p.y);
            }
        ASSERT_FALSE(popup()) << "the pop-up stays after a choice";
    }
};

TEST_F(CombatSpellsTest, ThePopUpListsEachCombatSpellWithItsCopies) {
    MainHero::instance().spells()->remove("FreezeSpell", 2);
    startBattle("Spearmen:10", "Shades:5");
    tapButton("Spells");
    ASSERT_TRUE(popup());
    Container& list = dynamic_cast<Container&>(*popup());
    EXPECT_EQ(list.findChild("CHeader")->text(), u"Combat Spells");
    EXPECT_EQ(list.findChild("Cancel")->text(), u"Cancel");
    EXPECT_EQ(list.findChild("CItem0")->text(), u"CloneSpell: 2");
    EXPECT_TRUE(list.findChild("CItem0")->isEnabled());
    EXPECT_EQ(list.findChild("CItem4")->text(), u"FreezeSpell: 0");
    EXPECT_FALSE(list.findChild("CItem4")->isEnabled()) << "no copy left";
    Point cancel = list.findChild("Cancel")->bounds().center();
    tapAt(cancel.x, cancel.y);
    EXPECT_FALSE(popup());
    EXPECT_EQ(form().targetingMode(), kTargetNone);
}

// Each spell on its target: the counts before and after, the status line and the copy spent.
TEST_F(CombatSpellsTest, EachSpellActsOnItsTarget) {
    struct Case {
        const char* spell;
        const char* hero;
        const char* enemy;
        int heroLoss; // creatures the hero's first squad lost before the spell
        int side;     // the side of the squad aimed at (slot 0)
        int count, initialCount;
        const char16_t* status;
    };
    const Case cases[] = {
        // 10 x 3 / Hit 7 = 4 more, the initial count too.
        {"CloneSpell", "Lancers:20", "Spearmen:5", 0, kHeroSide, 24, 24, u"4 Lancers cloned"},
        // 10 x 3 = 30 hit points, 3 a creature.
        {"FireballSpell", "Lancers:20", "Spearmen:20", 0, kEnemySide, 10, 20, u"Fireball kill 10 Spearmen"},
        {"LightningSpell", "Lancers:20", "Spearmen:20", 0, kEnemySide, 16, 20, u"Lightning kill 4 Spearmen"},
        // 20 x 3 = 60 hit points on the undead, 6 a creature.
        {"TurnUndeadSpell", "Lancers:20", "Shades:20", 0, kEnemySide, 10, 20, u"TurnUndead kill 10 Shades"},
        // P = 3 back, never past the count the battle began with.
        {"ResurrectSpell", "Spearmen:20", "Shades:5", 5, kHeroSide, 18, 20, u"3 Spearmen resurrected"},
        {"ResurrectSpell", "Spearmen:20", "Shades:5", 1, kHeroSide, 20, 20, u"1 Spearmen resurrected"},
        {"ResurrectSpell", "Spearmen:20", "Shades:5", 0, kHeroSide, 20, 20, u"0 Spearmen resurrected"},
        {"FreezeSpell", "Spearmen:20", "Shades:5", 0, kEnemySide, 5, 5, u"Shades are frozen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toNarrow(c.status));
        MainHero::instance().spells()->add(c.spell, 2 - copies(c.spell));
        startBattle(c.hero, c.enemy);
        hero(0)->addCount(-c.heroLoss);
        CountedRef<Squad> target = c.side == kHeroSide ? hero(0) : enemy(0);
        cast(c.spell);
        EXPECT_EQ(form().targetingMode() != kTargetNone, true) << "aiming";
        tapCell(def(target).cell);
        EXPECT_EQ(target->count(), c.count);
        EXPECT_EQ(def(target).initialCount, c.initialCount);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(copies(c.spell), 1);
        EXPECT_EQ(def(target).frozen, NarrowString(c.spell) == "FreezeSpell");
        EXPECT_EQ(form().currentSquad().get(), hero(0).get()) << "a spell does not end the squad's turn";
        EXPECT_EQ(def(hero(0)).movesLeft, hero(0)->unit().mv);
        EXPECT_TRUE(form().spellCastThisRound());
        tick(kActionDelay);
        EXPECT_FALSE(form().isBusy());
    }
}

TEST_F(CombatSpellsTest, AResurrectionGivesBackTheFollowersTheBattleCounted) {
    startBattle("Spearmen:20", "Shades:5");
    place(enemy(0), {1, 0});
    def(enemy(0)).movesLeft = 0;
    tapButton("Turn");
    // The shades strike the spearmen; they answer.
    ASSERT_TRUE(waitForPlayer());
    int lost = 20 - hero(0)->count();
    ASSERT_GT(lost, 0);
    ASSERT_EQ(form().kills().followersKilled, lost);
    int heroLost = MainHero::instance().followersKilled();
    cast("ResurrectSpell");
    tapCell(def(hero(0)).cell);
    int back = std::min(kPower, lost);
    EXPECT_EQ(form().kills().followersKilled, lost - back);
    EXPECT_EQ(MainHero::instance().followersKilled(), heroLost - back);
}

// The teleport chooses a squad of either side, then an open cell; only its second step spends the
// copy and counts as the round's spell.
TEST_F(CombatSpellsTest, ATeleportTakesTwoStepsAndSpendsItsCopyWithTheSecond) {
    startBattle("Spearmen:10", "Shades:5");
    cast("TeleportSpell");
    EXPECT_EQ(status(), u"Select army to Teleport");
    EXPECT_EQ(form().targetingMode(), kTargetAnySquad);
    tapCell(def(enemy(0)).cell);
    EXPECT_EQ(status(), u"Select new location");
    EXPECT_EQ(form().targetingMode(), kTargetEmptyCell);
    EXPECT_FALSE(form().spellCastThisRound()) << "the first step alone is no spell yet";
    EXPECT_EQ(copies("TeleportSpell"), 2);
    tapCell(def(hero(0)).cell);
    EXPECT_EQ(def(enemy(0)).cell, (Point{5, 0})) << "a cell with a squad takes no teleport";
    EXPECT_EQ(form().targetingMode(), kTargetEmptyCell);
    tapCell({3, 3});
    EXPECT_EQ(def(enemy(0)).cell, (Point{3, 3}));
    EXPECT_EQ(status(), u"Shades teleported");
    EXPECT_EQ(copies("TeleportSpell"), 1);
    EXPECT_TRUE(form().spellCastThisRound());
}

TEST_F(CombatSpellsTest, OneSpellARoundButTheTeleportsFirstStepDoesNotCount) {
    startBattle("Spearmen:10", "Shades:5");
    cast("TeleportSpell");
    tapCell(def(hero(0)).cell);
    // A second look at the list between the teleport's steps: still open.
    cast("FreezeSpell");
    tapCell(def(enemy(0)).cell);
    EXPECT_TRUE(def(enemy(0)).frozen);
    EXPECT_EQ(copies("TeleportSpell"), 2) << "the teleport was never finished";
    tick(kActionDelay);
    tapButton("Spells");
    EXPECT_FALSE(popup());
    ASSERT_FALSE(form().children().empty());
    auto* notice = dynamic_cast<InfoBox*>(form().children().front().get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->findChild("StaticText")->text(), u"Only 1 spell per round");
    key(VK_ESCAPE);
    tapButton("Turn");
    ASSERT_TRUE(waitForPlayer());
    EXPECT_FALSE(form().spellCastThisRound()) << "a new round";
    cast("FreezeSpell");
    EXPECT_EQ(form().targetingMode(), kTargetEnemySquad);
}

// What a spell does not take: the cell stays unchosen, the aiming goes on and the copy stays.
TEST_F(CombatSpellsTest, RefusedTargetsKeepTheCopyAndTheAiming) {
    testLeadership() = 100;
    startBattle("Spearmen:10,Lancers:500", "Wardens:5,Spearmen:5");
    ASSERT_TRUE(hero(1)->isOutOfControl());
    place(enemy(1), {5, 2});
    struct Case {
        const char* spell;
        Point cell;
        const char16_t* whilePressed;
    };
    const Case cases[] = {
        {"FireballSpell", {5, 0}, u"This spell seems to have no effect!"}, // Wardens: Unspell
        {"FireballSpell", {0, 1}, u"Select enemy army to Fireball"},       // the hero's own, out of control
        {"FreezeSpell", {0, 1}, u"Select enemy army to Freeze"},
        {"LightningSpell", {3, 3}, u"Select enemy army to Lightning"}, // nobody there
        {"CloneSpell", {5, 2}, u"Select your army to Clone"},          // an enemy
        {"ResurrectSpell", {5, 0}, u"Select your army to Resurrect"},
        {"CloneSpell", {0, 0}, nullptr}, // the hero's own: taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        cast(c.spell);
        WideString prompt = status();
        pressCell(c.cell);
        if (!c.whilePressed) {
            liftOnCell(c.cell);
            EXPECT_EQ(copies(c.spell), 1);
            break;
        }
        EXPECT_EQ(status(), c.whilePressed);
        EXPECT_EQ(field().cursorMode(), kCursorNone);
        liftOnCell(c.cell);
        EXPECT_EQ(status(), prompt) << "the prompt comes back when the pen is lifted";
        EXPECT_NE(form().targetingMode(), kTargetNone) << "still aiming";
        EXPECT_EQ(copies(c.spell), 2);
        EXPECT_FALSE(form().spellCastThisRound());
        EXPECT_EQ(enemy(0)->count(), 5);
        EXPECT_EQ(hero(1)->count(), 500);
    }
}

TEST_F(CombatSpellsTest, TurnUndeadWantsAnUndeadEnemy) {
    startBattle("Spearmen:10", "Spearmen:5");
    cast("TurnUndeadSpell");
    EXPECT_EQ(status(), u"No undead armies");
    EXPECT_EQ(form().targetingMode(), kTargetNone) << "no aiming starts";
    EXPECT_TRUE(form().isBusy());
    EXPECT_EQ(copies("TurnUndeadSpell"), 2);
    tick(kActionDelay);
    EXPECT_FALSE(form().spellCastThisRound());

    startBattle("Spearmen:10", "Spearmen:5,Shades:5");
    cast("TurnUndeadSpell");
    EXPECT_EQ(form().targetingMode(), kTargetEnemyUndead);
    pressCell(def(enemy(0)).cell);
    EXPECT_EQ(status(), u"It is no undead army");
    liftOnCell(def(enemy(0)).cell);
    EXPECT_EQ(status(), u"Select enemy undead army");
    CountedRef<Squad> shades = enemy(1);
    tapCell(def(shades).cell);
    EXPECT_EQ(shades->count(), 0);
    EXPECT_EQ(copies("TurnUndeadSpell"), 1);
}

TEST_F(CombatSpellsTest, AFireballThatKillsTheLastEnemyWinsTheBattle) {
    startBattle("Spearmen:10", "Spearmen:10");
    int gold = MainHero::instance().gold();
    cast("FireballSpell");
    tapCell(def(enemy(0)).cell);
    EXPECT_TRUE(form().isFinished());
    EXPECT_EQ(copies("FireballSpell"), 1);
    ASSERT_FALSE(form().children().empty());
    EXPECT_NE(dynamic_cast<VictoryBox*>(form().children().front().get()), nullptr);
    EXPECT_EQ(MainHero::instance().gold(), gold + 10 * findDefUnit("Spearmen").killGold);
    key(VK_ESCAPE); // the box's only button: Continue
    EXPECT_FALSE(inBattle());
    EXPECT_TRUE(isActiveScreen(&map));
}

// The spell that beats the last enemy while the hero leads a squad out of control: the squad
// deserts, a new round begins, and the spell's copy is spent all the same.
TEST_F(CombatSpellsTest, ASpellThatLeadsToDesertersStillSpendsItsCopy) {
    testLeadership() = 100;
    startBattle("Spearmen:50,Shades:500", "Spearmen:2");
    cast("FireballSpell");
    tapCell(def(enemy(0)).cell);
    ASSERT_EQ(enemyArmy()->squadCount(), 1);
    EXPECT_EQ(enemy(0)->unit().id, "Shades") << "the unruly squad went over";
    EXPECT_FALSE(form().spellCastThisRound()) << "a new round began";
    EXPECT_EQ(copies("FireballSpell"), 1);
}

// A combat position without a spell is left disabled and choosing it does nothing.
TEST_F(CombatSpellsTest, AListPositionWithoutASpellIsDisabledAndNeverCast) {
    ConfigRoot gap;
    gap.merge("Spells { Combat { TeleportSpell { Index = 7 } } }");
    SpellSystem::instance().load();
    ASSERT_EQ(SpellSystem::instance().spellAt(SpellCategory::Combat, 1), nullptr);
    startBattle("Spearmen:10", "Shades:5");
    tapButton("Spells");
    ASSERT_TRUE(popup());
    Container& list = dynamic_cast<Container&>(*popup());
    EXPECT_FALSE(list.findChild("CItem1")->isEnabled());
    GuiMessage press("Button");
    sendGuiMessage(list.findChild("CItem1").get(), &list, press);
    EXPECT_TRUE(popup()) << "nothing was chosen";
    EXPECT_EQ(form().targetingMode(), kTargetNone);
}

// "Spells" and "U" wait while the battle is busy and do nothing for a hero who cannot cast;
// "Turn" ends an aiming.
TEST_F(CombatSpellsTest, SpellsWaitForTheHerosTurnAndTurnEndsTheAiming) {
    MainHero::instance() = MainHero();
    startBattle("Spearmen:10", "Shades:5");
    key('U');
    EXPECT_FALSE(popup()) << "a hero who cannot cast";
    EXPECT_FALSE(form().findChild("Spells")->isEnabled());
    MainHero::instance().enableSpells();
    MainHero::instance().spells()->add("FreezeSpell", 1);
    startBattle("Spearmen:10", "Shades:5");
    form().startDelay(false);
    key('U');
    EXPECT_FALSE(popup()) << "busy";
    tick(kActionDelay);
    key('U');
    ASSERT_TRUE(popup());
    key(VK_ESCAPE);
    cast("FreezeSpell");
    ASSERT_EQ(form().targetingMode(), kTargetEnemySquad);
    tapButton("Turn");
    EXPECT_EQ(form().targetingMode(), kTargetNone);
    EXPECT_TRUE(form().enemySideToMove());
    EXPECT_EQ(copies("FreezeSpell"), 1);
}

} // namespace
} // namespace combat_test
