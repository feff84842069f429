// The arithmetic of one strike.
#include "game/combat/Strike.h"

#include <algorithm>
#include <cstdint>

#include "game/combat/CombatSys.h"

// Works out one strike in stages: levels and the draw u give a float damage, integer factors scale
// it, and the result is divided into dead creatures. Only resolveStrike and vampRevive change the
// squads; the input stays as it was. A squad's remainder is the damage its wounded creature has
// already taken, and it carries over from strike to strike.
float levelFactor(int attackerLevel, int defenderLevel) {
    float difference = static_cast<float>(std::int64_t(attackerLevel) - defenderLevel);
    return 1.0f + 0.2f * difference;
}

float baseDamage(int low, int high, float u) {
    float range = static_cast<float>(std::int64_t(high) - low);
    return static_cast<float>(low) + range * u;
}

int rawDamage(int count, float base, float factor) {
    // The added 0.5 rounds to the nearest: 10 creatures with base 3 and factor 1.4 give 21.5, so
    // 21. A defender six levels higher makes the factor negative, and the damage ends at 0.
    float damage = static_cast<float>(count) * base * factor * 0.5f + 0.5f;
    if (!(damage > 0.0f)) // also a damage that is not a number
        return 0;
    // 2^31 is the first float past the int range.
    return damage >= 2147483648.0f ? INT_MAX : static_cast<int>(damage);
}

// Each factor truncates, so their order counts: 3 scaled by 3/2 and then 1/2 gives 4, then 2,
// while the other order gives 1 and 1.
int strikeDamage(const CombatSys& rules, const StrikeInput& in) {
    float factor = levelFactor(in.attackerLevel, in.defenderLevel);
    float base = baseDamage(in.low, in.high, in.u);
    int damage = rawDamage(in.sourceCount, base, factor);
    if (in.unitOfWeek)
        damage = rules.scaleGoodWeek(damage);
    if (in.heroDamage)
        damage = in.heroDamage->apply(damage);
    if (in.morale == kMoraleLow)
        damage = rules.scaleLowMorale(damage);
    else if (in.morale == kMoraleHigh)
        damage = rules.scaleHighMorale(damage);
    // Factors below 0 in the data must not turn a strike into a gift of creatures.
    return std::max(damage, 0);
}

int defenderHitPoints(const StrikeInput& in) {
    int hit = in.heroHitPoints ? in.heroHitPoints->apply(in.defenderHit) : in.defenderHit;
    return std::max(hit, 1);
}

int killsFromDamage(int damage, int count, int hit, int& remainder) {
    // The old wound counts with the new damage: damage 25 on remainder 3 with hit 10 makes 28, so
    // 2 kills and a new remainder of 8.
    std::int64_t total = std::int64_t(std::max(damage, 0)) + remainder;
    std::int64_t perCreature = std::max(hit, 1);
    std::int64_t quotient = total / perCreature;
    remainder = static_cast<int>(total - quotient * perCreature);
    return static_cast<int>(std::clamp<std::int64_t>(quotient, 0, std::max(count, 0)));
}

int vampRevive(StrikeSquad& attacker, int heal, int level, int hit) {
    // Healing closes the attacker's wound first; only what is left over revives creatures.
    std::int64_t rest = std::int64_t(attacker.remainder) - heal;
    if (rest >= 0) {
        attacker.remainder = static_cast<int>(rest);
        return 0;
    }
    std::int64_t excess = -rest;
    std::int64_t life = std::int64_t(level) * hit; // a revived creature costs its level times its Hit
    if (life < 1) {
        attacker.remainder = 0;
        return 0;
    }
    // Rounded up, the last creature returning wounded: an excess of 30 at 20 a life revives 2 and
    // leaves a remainder of 10.
    std::int64_t revived = (excess + life - 1) / life;
    std::int64_t remainder = excess % life == 0 ? 0 : life - excess % life;
    std::int64_t count = attacker.count + revived;
    if (count > attacker.initialCount) {
        count = attacker.initialCount;
        remainder = 0;
    }
    attacker.remainder = saturateInt(remainder);
    // Also true for a squad already above its initial count, which is healed but never cut down to
    // it.
    if (count <= attacker.count)
        return 0;
    int gained = static_cast<int>(count - attacker.count);
    attacker.count = static_cast<int>(count);
    return gained;
}

StrikeOutcome resolveStrike(const CombatSys& rules, const StrikeInput& in, StrikeSquad& attacker,
                            StrikeSquad& defender) {
    StrikeOutcome out;
    if (in.halved) {
        // Rounds down, so 7 lose 3 and a single creature stays. Taken off first, so the kills
        // below are capped by the survivors.
        out.halvedLoss = std::max(defender.count / 2, 0);
        defender.count -= out.halvedLoss;
    }
    out.damage = strikeDamage(rules, in);
    out.kills = killsFromDamage(out.damage, defender.count, defenderHitPoints(in), defender.remainder);
    defender.count -= out.kills;
    // The kills join the attacker before the vamp step, which therefore measures the grown count
    // against the initial one; the halved loss is not gained.
    if (in.ghost) {
        int before = attacker.count;
        attacker.count = saturateInt(std::int64_t(attacker.count) + out.kills);
        out.gained += attacker.count - before;
    }
    if (in.vamp)
        out.gained +=
            vampRevive(attacker, rules.scaleVampResurrect(out.damage), in.attackerLevel, in.attackerHit);
    return out;
}

void countKills(KillCounters& counters, int killed, bool enemySquad, int killGold) {
    if (enemySquad) {
        counters.spoils = saturateInt(counters.spoils + std::int64_t(killed) * killGold);
        counters.enemiesKilled = saturateInt(std::int64_t(counters.enemiesKilled) + killed);
    } else {
        counters.followersKilled = saturateInt(std::int64_t(counters.followersKilled) + killed);
    }
}
