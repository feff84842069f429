// Attacks on the battle form: the strike's factors from the hero, the week and morale, the booking of
// kills, the single retaliation, shots refused, and the effects over a struck cell.
#include <gtest/gtest.h>

#include "game/world/TextFormat.h"
#include "tests/combat/BattleTestSupport.h"

namespace {

using combat_test::BattleTest;
using combat_test::testLeadership;

// One blow of slot 0 of one side at slot 0 of the other. Spearmen strike for a fixed 2 a creature,
// so 10 of them against their own level deal 10 before the factors.
struct GlueCase {
    const char* name;
    const char* heroArmy;
    const char* enemyArmy;
    bool heroStrikes;
    const char* artifact;
    const char* weekUnit;
    std::int64_t leadership;
    int kills;
    int remainder;
};

const GlueCase kGlueCases[] = {
    {"normal morale", "Spearmen:10,Wardens:1", "Spearmen:20", true, "", "", 1000, 3, 1},
    {"high morale among the valley's own", "Spearmen:10,Bowmen:1", "Spearmen:20", true, "", "", 1000, 5, 0},
    {"low morale beside the barrow's", "Spearmen:10,Mossbacks:1", "Spearmen:20", true, "", "", 1000, 1, 2},
    {"the unit of the week", "Spearmen:10,Wardens:1", "Spearmen:20", true, "", "Spearmen", 1000, 4, 0},
    {"another unit's week", "Spearmen:10,Wardens:1", "Spearmen:20", true, "", "Bowmen", 1000, 3, 1},
    {"the hero's blade", "Spearmen:10,Wardens:1", "Spearmen:20", true, "Blade", "", 1000, 5, 0},
    // 10 -> 12 (week) -> 18 (blade) -> 27 (high morale)
    {"week, blade and morale", "Spearmen:10,Bowmen:1", "Spearmen:20", true, "Blade", "Spearmen", 1000, 9, 0},
    {"out of control: no blade, no morale", "Spearmen:10,Bowmen:1", "Spearmen:20", true, "Blade", "", 5, 3,
     1},
    {"the shield doubles an obedient squad's hit points", "Spearmen:20,Wardens:1", "Spearmen:10,Wardens:1",
     false, "Shield", "", 1000, 1, 4},
    {"the shield does not cover a squad out of control", "Spearmen:20,Wardens:1", "Spearmen:10,Wardens:1",
     false, "Shield", "", 15, 3, 1},
    {"a big enemy squad is out of control: no morale", "Spearmen:20,Wardens:1", "Spearmen:10,Bowmen:1", false,
     "", "", 5, 3, 1},
    {"the blade serves only the hero's squads", "Spearmen:20,Wardens:1", "Spearmen:10,Wardens:1", false,
     "Blade", "", 1000, 3, 1},
};

TEST_F(BattleTest, StrikeFactorsAndKillBooking) {
    for (const GlueCase& c : kGlueCases) {
        SCOPED_TRACE(c.name);
        MainHero::instance() = MainHero();
        MainHero::instance().addFollowersKilled(7);
        if (*c.artifact)
            MainHero::instance().addArtifact(c.artifact);
        setWeekUnit(c.weekUnit);
        testLeadership() = c.leadership;
        startBattle(c.heroArmy, c.enemyArmy);
        CountedRef<Squad> attacker = c.heroStrikes ? hero(0) : enemy(0);
        CountedRef<Squad> defender = c.heroStrikes ? enemy(0) : hero(0);
        int before = defender->count();
        form().strike(AttackRecord(attacker, defender), false, false);
        EXPECT_EQ(before - defender->count(), c.kills);
        EXPECT_EQ(def(defender).remainder, c.remainder);
        const KillCounters& kills = form().kills();
        if (c.heroStrikes) {
            EXPECT_EQ(kills.enemiesKilled, c.kills);
            EXPECT_EQ(kills.spoils, c.kills * 10) << "five times the Pay of 2 for each";
            EXPECT_EQ(MainHero::instance().followersKilled(), 7);
        } else {
            EXPECT_EQ(kills.followersKilled, c.kills);
            EXPECT_EQ(kills.spoils, 0);
            EXPECT_EQ(MainHero::instance().followersKilled(), 7 + c.kills);
        }
        battleSession() = BattleSession();
        switchScreen(&map);
    }
}

TEST_F(BattleTest, TheRemainderCarriesOverToTheNextStrike) {
    startBattle("Spearmen:10,Wardens:1", "Spearmen:20");
    form().strike(AttackRecord(hero(0), enemy(0)), false, false); // 10: 3 killed, 1 left over
    form().strike(AttackRecord(hero(0), enemy(0)), false, false); // 10 + 1: 3 killed, 2 left over
    EXPECT_EQ(enemy(0)->count(), 14);
    EXPECT_EQ(def(enemy(0)).remainder, 2);
}

TEST_F(BattleTest, AHalvingStrikeTakesHalfFirstAndShowsTheLabel) {
    CombatSys::instance().halfFrequency = 1; // every strike of a Half unit halves
    startBattle("Reapers:1,Wardens:1", "Spearmen:21");
    place(enemy(0), {1, 0});
    form().strike(AttackRecord(hero(0), enemy(0)), false, false);
    // 21 lose 10 at once; one Reaper's blow of 2 to 5 kills at most one more.
    EXPECT_GE(enemy(0)->count(), 10);
    EXPECT_LE(enemy(0)->count(), 11);
    EXPECT_EQ(form().kills().enemiesKilled, 21 - enemy(0)->count());
    HalfEffect* half = topEffect<HalfEffect>();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->bounds(), (Rect{48, 0, 48, 40})) << "over the struck cell";
    ASSERT_NE(topEffect<StrikeEffect>(), nullptr);
    EXPECT_EQ(topEffect<StrikeEffect>()->bounds(), (Rect{48, 0, 48, 40}));
}

TEST_F(BattleTest, EffectsCountDownAndRemoveThemselves) {
    CombatSys::instance().halfFrequency = 1;
    startBattle("Reapers:1,Wardens:1", "Spearmen:21");
    form().strike(AttackRecord(hero(0), enemy(0)), false, false);
    tick(4);
    EXPECT_NE(topEffect<HalfEffect>(), nullptr);
    tick();
    EXPECT_EQ(topEffect<HalfEffect>(), nullptr) << "5 ticks";
    tick(19);
    EXPECT_NE(topEffect<StrikeEffect>(), nullptr);
    tick();
    EXPECT_EQ(topEffect<StrikeEffect>(), nullptr) << "no \"Strike\" animation: 25 ticks";

    // Four frames of two ticks each last eight.
    defineAnimation("Strike", {"Img\\Army\\Spearmen.Layer 1", 4, 2});
    form().strike(AttackRecord(hero(0), enemy(0)), false, false);
    StrikeEffect* strike = topEffect<StrikeEffect>();
    ASSERT_NE(strike, nullptr);
    ASSERT_TRUE(strike->clip());
    EXPECT_EQ(strike->clip()->frameCount(), 4);
    tick(7);
    EXPECT_NE(topEffect<StrikeEffect>(), nullptr);
    tick();
    EXPECT_EQ(topEffect<StrikeEffect>(), nullptr);
}

TEST_F(BattleTest, GhostsGainWhatTheyKillAlsoWhenTheyStrikeBack) {
    startBattle("Spearmen:30,Wardens:1", "Shades:40");
    place(hero(0), {4, 0});
    tapCell({5, 0}); // the spearmen strike; the shades answer after the delay
    int shades = enemy(0)->count();
    int spearmen = hero(0)->count();
    tick(5);
    int killed = spearmen - hero(0)->count();
    EXPECT_GT(killed, 0);
    EXPECT_EQ(enemy(0)->count(), shades + killed);
}

// An attack is answered once a round, with the count the target had before it, even when none of
// it is left; a shot is never answered.
TEST_F(BattleTest, OneRetaliationPerRoundWithTheCountBefore) {
    startBattle("Spearmen:500,Bowmen:20,Wardens:1", "Hawkriders:10,Hawkriders:10");
    CountedRef<Squad> first = enemy(0);
    CountedRef<Squad> second = enemy(1);
    place(hero(0), {4, 0});
    place(hero(1), {4, 1});
    tapCell({5, 0});
    EXPECT_EQ(first->count(), 0) << "500 spearmen deal at least 150";
    EXPECT_EQ(status(), u"Spearmen vs Hawkriders killed 10");
    EXPECT_TRUE(def(first).retaliated);
    tick(5);
    // Ten riders answer although none is left: 10 x 2..4 x 1.4 x 0.5 kills 4 to 9 spearmen.
    int lost = 500 - hero(0)->count();
    EXPECT_GE(lost, 4);
    EXPECT_LE(lost, 9);
    EXPECT_EQ(status(), u"Hawkriders retaliate killing " + wideDecimal(lost) + u" Spearmen");
    EXPECT_TRUE(waitForPlayer());
    EXPECT_EQ(form().currentSquad().get(), hero(1).get());
    EXPECT_EQ(enemyArmy()->squadCount(), 1) << "the dead squad is gone";

    // The second squad of riders answers the bowmen's blow; a second blow at it goes unanswered.
    tapCell({5, 1});
    tick(5);
    int bowmen = hero(1)->count();
    EXPECT_LT(bowmen, 20);
    EXPECT_TRUE(waitForPlayer());
    ASSERT_EQ(form().currentSquad().get(), hero(2).get());
    place(hero(2), {4, 2});
    tapCell({5, 1});
    EXPECT_EQ(status().substr(0, 16), u"Wardens vs Hawkr");
    tick(5);
    EXPECT_EQ(hero(2)->count(), 1) << "no second answer in the round";
    EXPECT_EQ(hero(1)->count(), bowmen);
}

TEST_F(BattleTest, AShotIsNotAnsweredAndEndsTheShootersMoves) {
    startBattle("Bowmen:20,Wardens:1", "Wardens:10");
    tapCell({5, 0});
    EXPECT_EQ(def(hero(0)).shotsLeft, 3);
    EXPECT_EQ(def(hero(0)).movesLeft, 0);
    EXPECT_FALSE(def(enemy(0)).retaliated);
    tick(5);
    EXPECT_EQ(hero(0)->count(), 20);
    EXPECT_EQ(form().currentSquad().get(), hero(1).get()) << "the next squad follows the delay";
}

TEST_F(BattleTest, NoShotBesideAnOpposingSquad) {
    startBattle("Bowmen:20,Spearmen:100,Wardens:1", "Wardens:10,Spearmen:5");
    place(enemy(1), {1, 0});
    tapCell({5, 0});
    EXPECT_EQ(status(), u"Can't shoot");
    EXPECT_EQ(def(hero(0)).shotsLeft, 4) << "the shot is kept";
    EXPECT_EQ(def(hero(0)).movesLeft, 1);
    EXPECT_EQ(enemy(0)->count(), 10);
    place(enemy(1), {5, 1});
    EXPECT_TRUE(form().canShoot(*hero(0)));
    // An out-of-control squad of the hero's beside the shooter forbids the shot too.
    EXPECT_EQ(def(hero(1)).cell, (Point{0, 1}));
    testLeadership() = 50;
    EXPECT_FALSE(form().canShoot(*hero(0))) << "100 spearmen with a leadership of 50 stand beside";
    testLeadership() = 1000;
    EXPECT_TRUE(form().canShoot(*hero(0)));
    // A dead squad not yet removed still stands there.
    place(enemy(1), {1, 1});
    enemy(1)->addCount(-5);
    EXPECT_FALSE(form().canShoot(*hero(0)));
}

TEST_F(BattleTest, MagicShotsMissWhatUnspellGuards) {
    startBattle("Sparkmages:10,Wardens:1", "Wardens:10,Spearmen:10");
    tapCell({5, 0});
    EXPECT_EQ(status(), u"This spell seems to have no effect!");
    EXPECT_EQ(def(hero(0)).shotsLeft, 3);
    EXPECT_EQ(enemy(0)->count(), 10);
    EXPECT_FALSE(form().isBusy());
    tapCell({5, 1});
    EXPECT_EQ(def(hero(0)).shotsLeft, 2);
    EXPECT_LT(enemy(1)->count(), 10);
}

} // namespace
