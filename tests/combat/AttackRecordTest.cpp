// Attack records, the unit figures a strike reads, and the order of its draws.
#include "game/combat/AttackRecord.h"

#include <gtest/gtest.h>

#include "game/combat/CombatSys.h"
#include "platform/Crt.h"

namespace {

DefUnit unit(const char* id, int sl, int hit, int dmg1, int dmg2, int bow1, int bow2, std::uint32_t flags) {
    DefUnit u;
    u.id = id;
    u.sl = sl;
    u.hit = hit;
    u.dmg1 = dmg1;
    u.dmg2 = dmg2;
    u.bow1 = bow1;
    u.bow2 = bow2;
    u.flags = flags;
    u.lead = 1;
    return u;
}

const DefUnit kBowmen = unit("Bowmen", 2, 10, 1, 2, 3, 5, kUnitHalf);
const DefUnit kRevenants = unit("Revenants", 4, 25, 6, 9, 0, 0, kUnitGhost | kUnitVamp);

TEST(AttackRecord, TakesTheCountOfTheMomentItIsSet) {
    CountedRef<Squad> bowmen = makeRef<Squad>(12, kBowmen);
    CountedRef<Squad> revenants = makeRef<Squad>(3, kRevenants);
    AttackRecord attack(bowmen, revenants);
    bowmen->addCount(-5);
    EXPECT_EQ(attack.sourceCount, 12);
    EXPECT_EQ(attack.source.get(), bowmen.get());
    EXPECT_EQ(attack.target.get(), revenants.get());

    // The answer to it strikes with the count from before the attack, also from a wiped-out squad.
    revenants->addCount(-3);
    AttackRecord answer(revenants, 3, bowmen);
    EXPECT_EQ(answer.sourceCount, 3);
    EXPECT_FALSE(answer.isEmpty());

    answer.clear();
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(answer.target.get(), nullptr);
    EXPECT_TRUE(AttackRecord().isEmpty());
    EXPECT_EQ(revenants->refCount(), 2); // the local and the first record
}

TEST(AttackRecord, UnitFiguresOfAShotAndOfMelee) {
    CountedRef<Squad> bowmen = makeRef<Squad>(12, kBowmen);
    CountedRef<Squad> revenants = makeRef<Squad>(3, kRevenants);
    StrikeInput shot = unitStrikeInput(AttackRecord(bowmen, revenants), true);
    EXPECT_EQ(shot.sourceCount, 12);
    EXPECT_EQ(shot.attackerLevel, 2);
    EXPECT_EQ(shot.attackerHit, 10);
    EXPECT_EQ(shot.defenderLevel, 4);
    EXPECT_EQ(shot.defenderHit, 25);
    EXPECT_EQ(shot.low, 3);
    EXPECT_EQ(shot.high, 5);
    EXPECT_FALSE(shot.ghost || shot.vamp);

    StrikeInput melee = unitStrikeInput(AttackRecord(revenants, bowmen), false);
    EXPECT_EQ(melee.low, 6);
    EXPECT_EQ(melee.high, 9);
    EXPECT_TRUE(melee.ghost);
    EXPECT_TRUE(melee.vamp);
    // The hero's, the week's and the morale's parts are left neutral.
    EXPECT_FALSE(melee.unitOfWeek || melee.heroDamage || melee.heroHitPoints || melee.halved);
    EXPECT_EQ(melee.morale, kMoraleNorm);
}

TEST(AttackRecord, TheHalfRollComesBeforeTheRandomPart) {
    CombatSys rules;
    rules.halfFrequency = 4;
    // rand after seed 1: 41, 18467: randomInt(4) of 41 is 0 (halved), randomInt(10000) of 18467 is 5635.
    crt::srand(1);
    StrikeInput half;
    drawStrikeChances(half, true, rules);
    EXPECT_TRUE(half.halved);
    EXPECT_FLOAT_EQ(half.u, 0.5635f);
    // A unit without Half draws no roll: u takes the first value, randomInt(10000) of 41 is 12.
    crt::srand(1);
    StrikeInput plain;
    drawStrikeChances(plain, false, rules);
    EXPECT_FALSE(plain.halved);
    EXPECT_FLOAT_EQ(plain.u, 0.0012f);
}

} // namespace
