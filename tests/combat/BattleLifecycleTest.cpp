// A battle's life from its entry to its end: the tactics menu that pauses it, the screens it opens
// and the return to the same battle, the question whether to give up, every way a battle ends and
// the release of its form, and the warm-up at start-up.
#include <gtest/gtest.h>

#include "game/combat/TacticsMenu.h"
#include "game/combat/VictoryBox.h"
#include "game/world/WorldSeams.h"
#include "tests/combat/BattleTestSupport.h"

namespace combat_test {
namespace {

// A battle form that counts how many of its kind are alive.
class TrackedForm : public BattleForm {
public:
    TrackedForm() { ++alive; }
    ~TrackedForm() override { --alive; }
    static inline int alive = 0;
};

class TrackingScreen : public BattleScreen {
public:
    CountedRef<BattleForm> newBattleForm() override { return makeRef<TrackedForm>(); }
};

class BattleLifecycleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The army view and the hero's screen of the tests: screens of their own to leave to.
        battleOpenings().showArmyScreen = [](bool dismissing) {
            openings().push_back(dismissing ? "Army+dismissing" : "Army");
            switchScreen(s_elsewhere);
        };
        battleOpenings().showHeroInfoScreen = [] {
            openings().push_back("HeroInfo");
            switchScreen(s_elsewhere);
        };
        s_elsewhere = &elsewhere;
    }
    // The pop-up or box on top of the battle form, when it has that name.
    CountedRef<Widget> top(const char* name) const {
        const auto& children = form().children();
        return !children.empty() && children.front()->name() == name ? children.front() : nullptr;
    }
    void tapIn(const CountedRef<Widget>& popup, const char* button) {
        ASSERT_TRUE(popup);
        Point p = dynamic_cast<Container&>(*popup).findChild(button)->bounds().center();
        tapAt(p.x, p.y);
    }
    void giveUp() {
        tapButton("Menu");
        tapIn(top(kTacticsMenuName), "GiveUp");
    }

    static inline Screen* s_elsewhere = nullptr;
    FunctionScreen elsewhere{[] {
        CountedRef<GameForm> f = makeRef<GameForm>();
        return CountedRef<Widget>(f);
    }};
};

TEST_F(BattleLifecycleTest, TheTacticsMenuNamesItsButtonsAndCancelCloses) {
    startBattle("Spearmen:10", "Shades:5");
    tapButton("Menu");
    CountedRef<Widget> menu = top(kTacticsMenuName);
    ASSERT_TRUE(menu);
    auto& buttons = dynamic_cast<Container&>(*menu);
    EXPECT_EQ(buttons.findChild("Army")->text(), u"Army");
    EXPECT_EQ(buttons.findChild("Info")->text(), u"Hero");
    EXPECT_EQ(buttons.findChild("GiveUp")->text(), u"Give Up");
    tapIn(menu, "Cancel");
    EXPECT_FALSE(top(kTacticsMenuName));
    tapButton("Menu");
    key(VK_ESCAPE);
    EXPECT_FALSE(top(kTacticsMenuName)) << "esc closes it too";
    EXPECT_TRUE(inBattle());
    EXPECT_TRUE(openings().empty());
}

// The army view, left and come back to: the same form, squad, field and delay; the view offers no
// dismissing during a battle.
TEST_F(BattleLifecycleTest, TheArmyViewReturnsToTheSameBattle) {
    startBattle("Spearmen:10,Bowmen:5", "Shades:5");
    BattleForm* before = &form();
    form().grid().set({2, 2}, 1);
    tapCell({0, 0}); // the spearmen wait
    tick(2);
    ASSERT_EQ(form().delay(), 3);
    tapButton("Menu");
    tapIn(top(kTacticsMenuName), "Army");
    EXPECT_EQ(openings(), (std::vector<std::string>{"Army"}));
    EXPECT_TRUE(isActiveScreen(&elsewhere));
    EXPECT_TRUE(battleSession().runningForm) << "the battle is kept";
    tick(5);
    switchScreen(&battle);
    step();
    EXPECT_EQ(&form(), before);
    EXPECT_EQ(GameForm::current().get(), before) << "the current game form again";
    EXPECT_EQ(form().delay(), 3);
    EXPECT_EQ(form().grid().at({2, 2}), 1);
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
    EXPECT_FALSE(top(kTacticsMenuName));
    tick(3);
    EXPECT_EQ(form().currentSquad().get(), hero(1).get()) << "the battle goes on where it stood";
}

TEST_F(BattleLifecycleTest, TheHerosScreenFromTheMenuOrTheKeyReturnsToTheBattle) {
    startBattle("Spearmen:10", "Shades:5");
    tapButton("Menu");
    tapIn(top(kTacticsMenuName), "Info");
    EXPECT_TRUE(isActiveScreen(&elsewhere));
    switchScreen(&battle);
    step();
    key('V');
    EXPECT_EQ(openings(), (std::vector<std::string>{"HeroInfo", "HeroInfo"}));
    switchScreen(&battle);
    step();
    EXPECT_TRUE(inBattle());
    EXPECT_EQ(form().currentSquad().get(), hero(0).get());
}

// While the menu or the question is open nothing moves: no delay counts down, no computer squad acts.
TEST_F(BattleLifecycleTest, TheMenuAndTheQuestionPauseTheBattle) {
    startBattle("Spearmen:10", "Shades:5");
    tapButton("Turn");
    ASSERT_TRUE(form().enemySideToMove());
    tick(3);
    tapButton("Menu");
    Point shades = def(enemy(0)).cell;
    tick(20);
    EXPECT_EQ(def(enemy(0)).cell, shades);
    EXPECT_EQ(def(enemy(0)).movesLeft, 1);
    tapIn(top(kTacticsMenuName), "GiveUp");
    ASSERT_TRUE(top(kGiveUpBoxName));
    tick(20);
    EXPECT_EQ(def(enemy(0)).cell, shades);
    tapIn(top(kGiveUpBoxName), "No");
    EXPECT_FALSE(top(kGiveUpBoxName));
    ASSERT_TRUE(waitForPlayer());
    EXPECT_NE(def(enemy(0)).cell, shades) << "the shades walked once the battle went on";
}

TEST_F(BattleLifecycleTest, NoAndEscGoBackToTheBattleYesLosesIt) {
    startBattle("Spearmen:10,Bowmen:5", "Shades:5");
    CountedRef<Army> shades = enemyArmy();
    giveUp();
    CountedRef<Widget> box = top(kGiveUpBoxName);
    ASSERT_TRUE(box);
    EXPECT_EQ(dynamic_cast<Container&>(*box).findChild("StaticText")->text(), u"Give up?");
    key(VK_ESCAPE);
    EXPECT_FALSE(top(kGiveUpBoxName));
    EXPECT_TRUE(inBattle());
    EXPECT_EQ(heroArmy()->squadCount(), 2) << "esc answers No";
    giveUp();
    tapIn(top(kGiveUpBoxName), "No");
    EXPECT_TRUE(inBattle());
    EXPECT_EQ(heroArmy()->squadCount(), 2);
    giveUp();
    tapIn(top(kGiveUpBoxName), "Yes");
    EXPECT_TRUE(isActiveScreen(&map));
    EXPECT_EQ(heroArmy()->squadCount(), 0);
    EXPECT_EQ(shades->squadCount(), 1) << "the enemy keeps its army";
}

// However a battle ends, the screen before it comes back and the battle's form is gone.
TEST_F(BattleLifecycleTest, EveryEndingReleasesTheBattle) {
    MainHero::instance().enableSpells();
    MainHero::instance().addSpellPower(3);
    TrackingScreen tracking;
    struct Ending {
        const char* name;
        const char* hero;
        const char* enemy;
        std::function<void()> play;
    };
    auto tapContinue = [&] {
        auto* box = dynamic_cast<VictoryBox*>(form().children().front().get());
        ASSERT_NE(box, nullptr);
        Point p = box->findChild("Continue")->bounds().center();
        tapAt(p.x, p.y);
    };
    const Ending endings[] = {
        {"Continue", "Spearmen:50", "Spearmen:1",
         [&] {
             place(hero(0), {4, 0});
             tapCell({5, 0});
             tick(10); // the dead answer, then the end
             tapContinue();
         }},
        {"a defeat inside the tick", "Spearmen:1", "Reapers:30",
         [&] {
             place(enemy(0), {1, 0});
             tapButton("Turn");
             for (int i = 0; i < 40 && battleSession().runningForm; ++i)
                 tick();
         }},
        {"giving up", "Spearmen:10", "Shades:5",
         [&] {
             giveUp();
             tapIn(top(kGiveUpBoxName), "Yes");
         }},
        {"a winning fireball", "Spearmen:10", "Spearmen:5",
         [&] {
             MainHero::instance().spells()->add("FireballSpell", 1);
             tapButton("Spells");
             tapIn(top("CombatSpells"), "CItem2");
             tapCell(def(enemy(0)).cell);
             tapContinue();
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        CountedRef<Army> army = makeRef<Army>();
        army->parse(ending.enemy);
        enterBattle(tracking, ending.hero, army);
        ASSERT_EQ(TrackedForm::alive, 1);
        ASSERT_TRUE(isActiveScreen(&tracking));
        ending.play();
        tick();
        EXPECT_TRUE(isActiveScreen(&map));
        EXPECT_FALSE(battleSession().runningForm);
        EXPECT_FALSE(battleSession().pendingEnemy);
        EXPECT_EQ(TrackedForm::alive, 0) << "the battle's form is released";
    }
}

// The warm-up builds a battle form and lets it go; whatever game form was current stays current.
TEST_F(BattleLifecycleTest, TheWarmUpKeepsTheCurrentGameForm) {
    CountedRef<GameForm> current = makeRef<GameForm>();
    ASSERT_EQ(GameForm::current(), current);
    preloadBattleFormAtStart();
    EXPECT_EQ(GameForm::current(), current);
    current.reset();
    preloadBattleFormAtStart();
    EXPECT_FALSE(GameForm::current());
}

// A battle entered through the world's seam: the wandering army's on the open field.
TEST_F(BattleLifecycleTest, TheWorldsBattleSeamOpensTheBattleScreen) {
    registerCombat();
    MainHero::instance().parseArmy("Spearmen:10");
    switchScreen(&map);
    CountedRef<Army> army = makeRef<Army>();
    army->parse("Shades:5");
    ASSERT_TRUE(startCombat(BattleKind::Regular, army));
    step();
    EXPECT_TRUE(inBattle());
    EXPECT_EQ(enemyArmy(), army);
    EXPECT_EQ(battleSession().previousScreen, &map);
    worldSeams() = WorldSeams();
}

} // namespace
} // namespace combat_test
