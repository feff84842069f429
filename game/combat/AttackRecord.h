// One attack as its strike sees it (who strikes, with how many creatures, whom), and what the strike
// reads from the two units and draws at random.
#pragma once

#include "game/combat/Strike.h"
#include "game/world/Squad.h"

class CombatSys;

struct AttackRecord {
    CountedRef<Squad> source;
    int sourceCount = 0;
    CountedRef<Squad> target;

    AttackRecord() = default;
    // The source strikes with the count it has now.
    AttackRecord(CountedRef<Squad> attacker, CountedRef<Squad> defender);
    // A retaliation strikes with the count the squad had before it was attacked.
    AttackRecord(CountedRef<Squad> attacker, int count, CountedRef<Squad> defender);

    bool isEmpty() const { return !source; }
    void clear();
};

// The figures of the record's two units: levels, hit points, the shot's or the melee range, and the
// attacker's Ghost and Vamp. The hero's, the week's and the morale's parts are the battle's to add.
StrikeInput unitStrikeInput(const AttackRecord& record, bool shot);

// The strike's draws, each in its own statement and in this order: a Half unit's roll, then u.
void drawStrikeChances(StrikeInput& in, bool attackerHasHalf, const CombatSys& rules);
