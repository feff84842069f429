// The strike arithmetic as a table: damage, its factors in their order, kills and remainder, Half,
// Ghost and Vamp, and the bounds that keep huge squads and odd data from overflowing.
#include "game/combat/Strike.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/combat/CombatSys.h"
#include "tests/combat/CombatConfig.h"

namespace {

using combat_test::rulesOf;

// Low morale 1/2, high 3/2, unit of the week 3/2 (or 1/2), Vamp 1/1 (or 1/2).
const CombatSys kRules = rulesOf({1, 2}, {3, 2}, {3, 2});
const CombatSys kWeekHalves = rulesOf({1, 2}, {3, 2}, {1, 2});
const CombatSys kVampHalf = rulesOf({1, 2}, {3, 2}, {3, 2}, {1, 2});

// Ten creatures of damage 3..3 at equal levels: D = (int)(10 x 3 x 1.0 x 0.5 + 0.5) = 15.
StrikeInput tenOfThree() {
    StrikeInput in;
    in.sourceCount = 10;
    in.attackerLevel = 2;
    in.attackerHit = 10;
    in.defenderLevel = 2;
    in.defenderHit = 4;
    in.low = 3;
    in.high = 3;
    return in;
}

template <typename Change> StrikeInput tenOfThree(Change change) {
    StrikeInput in = tenOfThree();
    change(in);
    return in;
}

// Squads are {count, initial count, remainder}; after the strike {attacker count, attacker
// remainder, defender count, defender remainder}.
struct After {
    int attackerCount, attackerRemainder, defenderCount, defenderRemainder;
};

struct Row {
    const char* what;
    const CombatSys* rules;
    StrikeInput in;
    StrikeSquad attacker;
    StrikeSquad defender;
    StrikeOutcome out; // halved loss, damage, kills, gained
    After after;
};

using In = StrikeInput&;

TEST(Strike, DamageTable) {
    // clang-format off
    const Row rows[] = {
        {"the worked strike", &kRules, tenOfThree(),
         {10, 10, 0}, {100, 100, 0}, {0, 15, 3, 0}, {10, 0, 97, 3}},
        {"the second strike adds the remainder", &kRules, tenOfThree(),
         {10, 10, 0}, {97, 100, 3}, {0, 15, 4, 0}, {10, 0, 93, 2}},
        {"level 3 against 1", &kRules, tenOfThree([](In in) { in.attackerLevel = 3, in.defenderLevel = 1; }),
         {10, 10, 0}, {100, 100, 0}, {0, 21, 5, 0}, {10, 0, 95, 1}},
        {"level 3 against 5", &kRules, tenOfThree([](In in) { in.attackerLevel = 3, in.defenderLevel = 5; }),
         {10, 10, 0}, {100, 100, 0}, {0, 9, 2, 0}, {10, 0, 98, 1}},
        {"week 3/2, artifacts 3/2, low morale 1/2, each truncating", &kRules,
         tenOfThree([](In in) { in.unitOfWeek = true, in.heroDamage = {{3, 2}}, in.morale = kMoraleLow; }),
         {10, 10, 0}, {100, 100, 0}, {0, 16, 4, 0}, {10, 0, 96, 0}},
        {"the same factors in another order: week 1/2, artifacts 3/2, high morale 3/2", &kWeekHalves,
         tenOfThree([](In in) { in.unitOfWeek = true, in.heroDamage = {{3, 2}}, in.morale = kMoraleHigh; }),
         {10, 10, 0}, {100, 100, 0}, {0, 15, 3, 0}, {10, 0, 97, 3}},
        {"out of control gets no morale factor", &kRules,
         tenOfThree([](In in) { in.morale = kMoraleOutOfControl; }),
         {10, 10, 0}, {100, 100, 0}, {0, 15, 3, 0}, {10, 0, 97, 3}},
        {"an obedient hero defender's artifacts scale its hit points", &kRules,
         tenOfThree([](In in) { in.heroHitPoints = Scale{3, 2}; }),
         {10, 10, 0}, {100, 100, 0}, {0, 15, 2, 0}, {10, 0, 98, 3}},
        {"hit points scaled below 1 count as 1", &kRules,
         tenOfThree([](In in) { in.defenderHit = 1, in.heroHitPoints = Scale{1, 2}; }),
         {10, 10, 0}, {100, 100, 0}, {0, 15, 15, 0}, {10, 0, 85, 0}},
        {"kills stop at the count; the remainder keeps the rest", &kRules, tenOfThree(),
         {10, 10, 0}, {2, 100, 0}, {0, 15, 2, 0}, {10, 0, 0, 3}},
        {"halving comes before the damage", &kRules, tenOfThree([](In in) { in.halved = true; }),
         {10, 10, 0}, {10, 10, 0}, {5, 15, 3, 0}, {10, 0, 2, 3}},
        {"the halved count caps the kills", &kRules, tenOfThree([](In in) { in.halved = true; }),
         {10, 10, 0}, {3, 10, 0}, {1, 15, 2, 0}, {10, 0, 0, 3}},
        {"a ghost gains its kills beyond its first count", &kRules,
         tenOfThree([](In in) { in.ghost = true; }),
         {10, 10, 0}, {100, 100, 0}, {0, 15, 3, 3}, {13, 0, 97, 3}},
        // D 45 (nine per creature): e = 45, v = 2 x 10, ceil(45 / 20) = 3 revived, remainder 20 - 5.
        {"a vampire revives level x Hit per creature", &kRules,
         tenOfThree([](In in) { in.vamp = true, in.low = 9, in.high = 9, in.defenderHit = 100; }),
         {5, 10, 0}, {10, 10, 0}, {0, 45, 0, 3}, {8, 15, 10, 45}},
        {"a vampire is revived up to its first count", &kRules,
         tenOfThree([](In in) { in.vamp = true, in.low = 9, in.high = 9, in.defenderHit = 100; }),
         {9, 10, 0}, {10, 10, 0}, {0, 45, 0, 1}, {10, 0, 10, 45}},
        {"a vampire's life factor 1/2", &kVampHalf,
         tenOfThree([](In in) { in.vamp = true, in.low = 9, in.high = 9, in.defenderHit = 100; }),
         {5, 10, 0}, {10, 10, 0}, {0, 45, 0, 2}, {7, 18, 10, 45}},
        {"the range is low + (high - low) x u", &kRules,
         tenOfThree([](In in) { in.low = 2, in.high = 6, in.u = 0.5f; }),
         {10, 10, 0}, {100, 100, 0}, {0, 20, 5, 0}, {10, 0, 95, 0}},
        // Level difference -5 gives a factor of 0, -6 a negative damage: neither adds creatures.
        {"a factor of 0", &kRules, tenOfThree([](In in) { in.attackerLevel = 1, in.defenderLevel = 6; }),
         {10, 10, 0}, {100, 100, 3}, {0, 0, 0, 0}, {10, 0, 100, 3}},
        {"a negative damage counts as 0", &kRules,
         tenOfThree([](In in) {
             in.sourceCount = 100, in.attackerLevel = 1, in.defenderLevel = 7;
             in.ghost = true, in.vamp = true;
         }),
         {10, 10, 0}, {100, 100, 3}, {0, 0, 0, 0}, {10, 0, 100, 3}},
        // Two billion creatures: D stops at INT_MAX, kills and a ghost's gain stay in range.
        {"two billion creatures", &kRules,
         tenOfThree([](In in) { in.sourceCount = 2000000000, in.unitOfWeek = true, in.ghost = true; }),
         {2000000000, 2000000000, 0}, {2000000000, 2000000000, 0},
         {0, INT_MAX, 536870911, INT_MAX - 2000000000}, {INT_MAX, 0, 2000000000 - 536870911, 3}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StrikeSquad attacker = row.attacker, defender = row.defender;
        StrikeOutcome out = resolveStrike(*row.rules, row.in, attacker, defender);
        EXPECT_EQ(out.halvedLoss, row.out.halvedLoss);
        EXPECT_EQ(out.damage, row.out.damage);
        EXPECT_EQ(out.kills, row.out.kills);
        EXPECT_EQ(out.gained, row.out.gained);
        EXPECT_EQ(attacker.count, row.after.attackerCount);
        EXPECT_EQ(attacker.remainder, row.after.attackerRemainder);
        EXPECT_EQ(defender.count, row.after.defenderCount);
        EXPECT_EQ(defender.remainder, row.after.defenderRemainder);
    }
}

TEST(Strike, LevelFactors) {
    EXPECT_FLOAT_EQ(levelFactor(3, 1), 1.4f);
    EXPECT_FLOAT_EQ(levelFactor(3, 5), 0.6f);
    EXPECT_EQ(levelFactor(1, 6), 0.0f);
    // Levels far apart are subtracted wide: no overflow, a huge factor.
    EXPECT_GT(levelFactor(INT_MAX, INT_MIN), 8e8f);
    EXPECT_GT(rawDamage(1, 1.0f, levelFactor(INT_MAX, INT_MIN)), 400000000);
    // A range from the bottom to the top of the int range.
    EXPECT_FLOAT_EQ(baseDamage(-2000000000, 2000000000, 0.75f), 1e9f);
}

// Single precision gives 46 here where the same formula in double, or with the multiply and add of
// the range fused, gives 45. The library is built so that every build gives 46.
TEST(Strike, SinglePrecisionLeftToRight) {
    const int count = 20, low = 1, high = 6;
    const float u = static_cast<float>(7100 * 0.0001); // what randomFloat gives for randomInt 7100
    EXPECT_EQ(rawDamage(count, baseDamage(low, high, u), levelFactor(2, 2)), 46);

    double inDouble = count * (low + (high - low) * double(u)) * 1.0 * 0.5 + 0.5;
    EXPECT_EQ(static_cast<int>(inDouble), 45);
    float fusedBase = std::fmaf(float(high - low), u, float(low));
    float fused = float(count) * fusedBase * 1.0f * 0.5f + 0.5f;
    EXPECT_EQ(static_cast<int>(fused), 45);
}

TEST(Strike, KillsFromDamage) {
    const struct {
        int damage, count, hit, remainder;
        int kills, remainderAfter;
    } cases[] = {
        {15, 100, 4, 0, 3, 3},
        {15, 100, 4, 3, 4, 2},
        {15, 2, 4, 0, 2, 3}, // capped; the remainder is what no whole creature took
        {3, 100, 4, 0, 0, 3},
        {-29, 10, 4, 0, 0, 0},                // a negative damage kills no one and heals no one
        {15, 100, 0, 0, 15, 0},               // hit below 1 counts as 1
        {INT_MAX, INT_MAX, 1, 5, INT_MAX, 0}, // damage plus remainder past the int range
        {INT_MAX, 2, 4, 3, 2, 2},
    };
    for (const auto& c : cases) {
        int remainder = c.remainder;
        EXPECT_EQ(killsFromDamage(c.damage, c.count, c.hit, remainder), c.kills) << c.damage << "/" << c.hit;
        EXPECT_EQ(remainder, c.remainderAfter) << c.damage << "/" << c.hit;
    }
}

TEST(Strike, VampRevive) {
    const struct {
        StrikeSquad before;
        int heal, level, hit;
        int revived;
        StrikeSquad after;
    } cases[] = {
        {{5, 10, 0}, 45, 2, 10, 3, {8, 10, 15}},
        {{5, 10, 0}, 40, 2, 10, 2, {7, 10, 0}},  // a whole number of creatures leaves no remainder
        {{5, 10, 50}, 45, 2, 10, 0, {5, 10, 5}}, // the heal pays off the remainder first
        {{5, 10, 0}, 0, 2, 10, 0, {5, 10, 0}},
        {{5, 10, 0}, 45, 0, 10, 0, {5, 10, 0}},           // level x Hit below 1 revives no one
        {{12, 10, 0}, 45, 2, 10, 0, {12, 10, 0}},         // above its first count (a ghost's gain): no loss
        {{5, 10, 0}, INT_MAX, 1, INT_MAX, 1, {6, 10, 0}}, // e = v: one creature, no remainder
        {{5, 10, 0}, INT_MAX, 2, INT_MAX, 1, {6, 10, INT_MAX}}, // v past the int range
    };
    for (const auto& c : cases) {
        StrikeSquad squad = c.before;
        EXPECT_EQ(vampRevive(squad, c.heal, c.level, c.hit), c.revived) << c.heal << " " << c.level;
        EXPECT_EQ(squad.count, c.after.count) << c.heal << " " << c.level;
        EXPECT_EQ(squad.remainder, c.after.remainder) << c.heal << " " << c.level;
    }
}

TEST(Strike, CountKills) {
    KillCounters counters;
    countKills(counters, 3, true, 50);
    countKills(counters, 2, false, 50);
    countKills(counters, 4, true, 10);
    EXPECT_EQ(counters.spoils, 190);
    EXPECT_EQ(counters.enemiesKilled, 7);
    EXPECT_EQ(counters.followersKilled, 2);
    // Two billion killed creatures of kill gold 50: the gold stops at INT_MAX.
    countKills(counters, 2000000000, true, 50);
    EXPECT_EQ(counters.spoils, INT_MAX);
    EXPECT_EQ(counters.enemiesKilled, 2000000007);
}

} // namespace
