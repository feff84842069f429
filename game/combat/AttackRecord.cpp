// Attack records and the unit side of a strike.
#include "game/combat/AttackRecord.h"

#include <utility>

#include "engine/core/Random.h"
#include "game/combat/CombatSys.h"

// Pairs two squads with a striking count that is fixed on construction, so later losses do not
// change it. The two free functions then fill a StrikeInput from such a record: unitStrikeInput
// copies the units' figures, and drawStrikeChances adds the random part. A null attacker gives a
// count of 0.
AttackRecord::AttackRecord(CountedRef<Squad> attacker, CountedRef<Squad> defender)
    : AttackRecord(attacker, attacker ? attacker->count() : 0, std::move(defender)) {}

AttackRecord::AttackRecord(CountedRef<Squad> attacker, int count, CountedRef<Squad> defender)
    : source(std::move(attacker)), sourceCount(count), target(std::move(defender)) {}

void AttackRecord::clear() {
    *this = AttackRecord();
}

// Both squads are dereferenced, so the record must have a source and a target.
StrikeInput unitStrikeInput(const AttackRecord& record, bool shot) {
    const DefUnit& attacker = record.source->unit();
    const DefUnit& defender = record.target->unit();
    StrikeInput in;
    in.sourceCount = record.sourceCount;
    in.attackerLevel = attacker.sl;
    in.attackerHit = attacker.hit;
    in.defenderLevel = defender.sl;
    in.defenderHit = defender.hit;
    in.low = shot ? attacker.bow1 : attacker.dmg1;
    in.high = shot ? attacker.bow2 : attacker.dmg2;
    in.ghost = attacker.hasFlag(kUnitGhost);
    in.vamp = attacker.hasFlag(kUnitVamp);
    return in;
}

// Without Half, the && skips rollHalf.
void drawStrikeChances(StrikeInput& in, bool attackerHasHalf, const CombatSys& rules) {
    in.halved = attackerHasHalf && rules.rollHalf();
    in.u = randomFloat();
}
