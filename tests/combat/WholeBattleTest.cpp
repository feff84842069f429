// Whole battles played by the computer on both sides from fixed seeds: they end, a seed always plays
// the same battle, and one seed's outcome is pinned.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/TextView.h"
#include "game/combat/VictoryBox.h"
#include "tests/combat/BattleTestSupport.h"

namespace {

using combat_test::BattleTest;

// Plays complete battles with no person at the controls and checks how they end. fight() resets
// the hero, seeds the generator and starts the battle, then loops: note the status line, stop if
// the form is finished, count rounds, let the hero's controller act when the form is idle, tick
// once. A victory is read out by finish(), while a defeat is recognised by the battle having gone.
// The tests judge only the returned BattleRun, and fight() puts session and screen back, so one
// test can call it repeatedly.
constexpr const char* kHeroArmy = "Spearmen:30,Bowmen:12,Hawkriders:6,Nightfangs:5,Reapers:3";
constexpr const char* kEnemyArmy = "Shades:16,Wardens:8,Sparkmages:6,Mossbacks:6,Spearmen:20";
// Bounds the loop in fight(): a battle that never ends leaves ended false and fails its test
// instead of hanging.
constexpr int kTickLimit = 20000;

struct BattleRun {
    std::vector<WideString> log; // every status line, in order
    int rounds = 1;
    bool ended = false;
    bool heroWon = false;
    NarrowString heroLeft;
    NarrowString enemyLeft;
    int spoils = 0;
    int goldGained = 0;
};

class WholeBattleTest : public BattleTest {
protected:
    // The battle of the seed, the hero's side played by a controller of the enemy's rules.
    BattleRun fight(unsigned seed, const char* heroArmy = kHeroArmy, const char* enemyArmy = kEnemyArmy) {
        // A new hero drops the gold of the previous run, so the total read in finish() is this
        // battle's gain. Seeding before startBattle() puts any draws made during setup under the
        // seed too.
        MainHero::instance() = MainHero();
        crt::srand(seed);
        startBattle(heroArmy, enemyArmy);
        // Held here because a defeat takes the battle form away, and the survivors are still read
        // afterwards.
        CountedRef<Army> enemies = enemyArmy_();
        CountedRef<CombatController> heroSide =
            makeRef<CombatController>(form(), ControlledSide{kEnemySide, kEnemySideMask, false});
        BattleRun run;
        bool enemyTurn = false;
        for (int i = 0; i < kTickLimit && inBattle(); ++i) {
            // Keeps the form alive for the whole pass, even if the turn or the tick closes the
            // battle.
            CountedRef<Widget> held = battle.rootForm();
            BattleForm& f = form();
            note(run, status());
            if (f.isFinished()) {
                finish(run, enemies);
                break;
            }
            if (f.enemySideToMove()) {
                enemyTurn = true;
            } else if (enemyTurn) {
                // A round is counted when the move returns from the enemy, so hero, enemy, enemy,
                // hero makes rounds 2.
                enemyTurn = false;
                ++run.rounds;
            }
            if (!f.isBusy())
                heroSide->takeTurn();
            tickUnseen();
        }
        if (!run.ended && !inBattle()) { // a defeat leaves at once
            run.ended = true;
            run.enemyLeft = enemies->toText();
        }
        battleSession() = BattleSession();
        switchScreen(&map);
        return run;
    }
    CountedRef<Army> enemyArmy_() const { return form().armyOfSide(kEnemySide); }
    static void note(BattleRun& run, const WideString& line) {
        // The status is read on every pass, so a line that stays up is logged once, while A, B, A
        // gives three entries.
        if (run.log.empty() || run.log.back() != line)
            run.log.push_back(line);
    }
    void finish(BattleRun& run, const CountedRef<Army>& enemies) {
        run.ended = true;
        run.heroWon = true;
        // Everything is read before the tap on Continue, which leaves the battle for the map. A
        // failed ASSERT_NE returns from here only, and fight() still restores the screen.
        run.spoils = form().kills().spoils;
        run.goldGained = MainHero::instance().gold();
        run.heroLeft = heroArmy()->toText();
        run.enemyLeft = enemies->toText();
        auto* box = dynamic_cast<VictoryBox*>(form().children().front().get());
        ASSERT_NE(box, nullptr);
        Point button = box->findChild("Continue")->bounds().center();
        tapAt(button.x, button.y);
        EXPECT_TRUE(isActiveScreen(&map));
    }
};

TEST_F(WholeBattleTest, EveryBattleEndsWithinThirtyRounds) {
    int won = 0;
    for (unsigned i = 0; i < 12; ++i) {
        unsigned seed = 7919u * i + 17u;
        BattleRun run = fight(seed);
        EXPECT_TRUE(run.ended) << seed;
        EXPECT_LE(run.rounds, 30) << seed;
        won += run.heroWon;
        if (run.heroWon) {
            EXPECT_EQ(run.goldGained, run.spoils) << seed;
            EXPECT_GT(run.spoils, 0) << seed;
        }
    }
    // Both a win and a loss must occur, so both ways out of fight() are exercised.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 12);
}

// With a squad the hero cannot command, which strikes friend and foe and deserts at the end.
TEST_F(WholeBattleTest, BattlesWithASquadOutOfControlEndToo) {
    combat_test::testLeadership() = 35;
    for (unsigned i = 0; i < 4; ++i) {
        unsigned seed = 104729u * i + 3u;
        BattleRun run = fight(seed, "Spearmen:30,Bowmen:12,Hawkriders:6,Shades:40,Reapers:3");
        EXPECT_TRUE(run.ended) << seed;
        EXPECT_LE(run.rounds, 30) << seed;
        bool rogueLine =
            std::find(run.log.begin(), run.log.end(), u"Shades are out of control!") != run.log.end();
        EXPECT_TRUE(rogueLine) << seed;
    }
}

TEST_F(WholeBattleTest, ASeedPlaysTheSameBattleTwice) {
    for (unsigned seed : {79207u, 47531u}) {
        BattleRun first = fight(seed);
        BattleRun second = fight(seed);
        EXPECT_EQ(first.log, second.log) << seed;
        EXPECT_EQ(first.rounds, second.rounds) << seed;
        // Keeps two equally empty or cut-off logs from passing as the same battle.
        EXPECT_GT(first.log.size(), 100u) << seed;
    }
}

// The same outcome in every build: single precision, no fused arithmetic, draws in a fixed order.
TEST_F(WholeBattleTest, ThePinnedSeed) {
    BattleRun run = fight(79207);
    EXPECT_TRUE(run.heroWon);
    EXPECT_EQ(run.rounds, 17);
    EXPECT_EQ(run.heroLeft, "Bowmen:7,Reapers:1");
    EXPECT_EQ(run.enemyLeft, "");
    EXPECT_EQ(run.spoils, 1855);
    EXPECT_EQ(run.goldGained, 1855);
    EXPECT_EQ(run.log.size(), 260u);
}

} // namespace
