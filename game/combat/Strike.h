// The arithmetic of one strike: damage from levels, the damage range and its random part, the unit
// of the week, the hero's artifacts and morale; kills with the carried remainder; Half, Ghost, Vamp.
// It reads only its inputs, so every build and every test gets the same kills from the same values.
#pragma once

#include <optional>

#include "game/combat/Scaling.h"
#include "game/world/Army.h"

class CombatSys;

// What the battle gathers about a strike before it is made.
struct StrikeInput {
    int sourceCount = 0;   // the attacker's count when the attack was recorded
    int attackerLevel = 0; // SL
    int attackerHit = 0;
    int defenderLevel = 0;
    int defenderHit = 0;
    int low = 0; // the damage range of one attacking creature: Bow1, Bow2 for a shot, else Dmg1, Dmg2
    int high = 0;
    float u = 0;         // the random part, 0 <= u < 1
    bool halved = false; // the attacker has Half and its roll succeeded (rolled before u)
    bool ghost = false;
    bool vamp = false;
    bool unitOfWeek = false;            // the attacker's unit is the unit of the week
    std::optional<Scale> heroDamage;    // the attacker is an obedient squad of the hero's army
    std::optional<Scale> heroHitPoints; // the defender is an obedient squad of the hero's army
    ArmyMorale morale = kMoraleNorm;    // the attacker's, in its own army
};

// The counts a strike changes.
struct StrikeSquad {
    int count = 0;
    int initialCount = 0;
    int remainder = 0; // hit points of damage that have not yet killed a creature
};

struct StrikeOutcome {
    int halvedLoss = 0; // creatures the halving took, before the damage
    int damage = 0;     // after every factor
    int kills = 0;
    int gained = 0; // creatures the attacker won (Ghost) or revived (Vamp)
};

// The level factor 1 + 0.2 x (attacker level - defender level), in single precision.
float levelFactor(int attackerLevel, int defenderLevel);
// low + (high - low) x u, in single precision.
float baseDamage(int low, int high, float u);
// (int)(count x base x factor x 0.5 + 0.5), the products left to right in single precision; a
// damage below 0 counts as 0 and one past the int range stops at its end.
int rawDamage(int count, float base, float factor);
// The raw damage through the unit of the week, the hero's artifacts and morale, in that order, each
// truncating.
int strikeDamage(const CombatSys& rules, const StrikeInput& in);
// The defender's hit points per creature: the hero's artifacts scale an obedient hero squad's; below
// 1 counts as 1.
int defenderHitPoints(const StrikeInput& in);

// The creatures of `count` that damage plus the carried remainder kills, at most count; the
// remainder keeps what did not make a whole creature. Negative damage counts as 0, hit below 1 as 1.
int killsFromDamage(int damage, int count, int hit, int& remainder);

// One strike: the halving, the damage and its kills, then what Ghost and Vamp win back.
StrikeOutcome resolveStrike(const CombatSys& rules, const StrikeInput& in, StrikeSquad& attacker,
                            StrikeSquad& defender);

// Life drawn from the damage pays off the attacker's own remainder first and then revives creatures
// of level x Hit hit points each, up to the count the attacker began the battle with. Returns the
// creatures revived.
int vampRevive(StrikeSquad& attacker, int heal, int level, int hit);

// What the killing of one battle has booked so far.
struct KillCounters {
    int spoils = 0; // gold won from enemy creatures
    int enemiesKilled = 0;
    int followersKilled = 0;
};

// Books the creatures a side lost: an enemy creature adds its kill gold to the spoils.
void countKills(KillCounters& counters, int killed, bool enemySquad, int killGold);
