// The battle form's attacks: shots, melee, the single retaliation, and the strike that joins the
// damage arithmetic to the squads, the hero, the week and morale.
#include "game/combat/BattleForm.h"

#include "engine/core/LanguageTable.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/CombatSys.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitProviders.h"

namespace {

// "<SRC> vs <DST> killed <N>" and "<DST> retaliate killing <N> <SRC>".
WideString attackText(const char* key, const Squad& source, const Squad& target, int killed) {
    // The key is itself the English sentence, so a translation must keep the same placeholders for
    // the replacements below to find them.
    WideString text = translate(key);
    replacePlaceholder(text, u"<SRC>", source.name());
    replacePlaceholder(text, u"<DST>", target.name());
    replacePlaceholderInt(text, u"<N>", killed);
    return text;
}

} // namespace

// A squad may shoot while it has shots left and no opposing squad stands next to it.
bool BattleForm::canShoot(const Squad& squad) const {
    const SquadDef& def = squadDef(&squad);
    if (def.shotsLeft <= 0)
        return false;
    int side = sideOf(&squad);
    for (const CountedRef<Squad>& other : allSquads()) {
        if (other.get() == &squad)
            continue;
        // The hero's squads out of control stand against the hero's shooters too.
        bool opposing = side == kHeroSide ? sideOf(other.get()) == kEnemySide || isRogue(other.get())
                                          : sideOf(other.get()) == kHeroSide;
        // Chebyshev distance counts diagonals: from (3,3), an opponent on (4,4) is at distance 1
        // and blocks the shot, while one on (5,3) is at distance 2 and does not.
        if (opposing && chebyshevDistance(def.cell, squadDef(other.get()).cell) == 1)
            return false;
    }
    return true;
}

// Returns true only when the attack was made. Each refusal comes before attack(), so it costs
// neither the shot nor the remaining moves.
bool BattleForm::shoot(Point cell) {
    CountedRef<Squad> shooter = m_current;
    if (!shooter)
        return false;
    if (!canShoot(*shooter)) {
        setStatusKey("Can't shoot");
        return false;
    }
    CountedRef<Squad> target = targetAt(cell);
    if (!target)
        return false;
    if (shooter->unit().hasFlag(kUnitSpellShoot) && target->unit().hasFlag(kUnitUnspell)) {
        setStatusKey("This spell seems to have no effect!");
        return false;
    }
    attack(AttackRecord(shooter, target), true);
    return true;
}

// Spends the attacker's turn, strikes, and then either starts the delay or leaves a retaliation
// pending. The record must hold both squads.
void BattleForm::attack(const AttackRecord& record, bool shot) {
    CountedRef<Squad> attacker = record.source;
    CountedRef<Squad> target = record.target;
    SquadDef& attackerDef = squadDef(attacker.get());
    if (shot)
        attackerDef.shotsLeft -= 1;
    attackerDef.movesLeft = 0;
    // Read before the strike, because it serves twice: a target going from 10 to 7 reports 3
    // killed, and it strikes back with 10.
    int before = target->count();
    strike(record, false, shot);
    setStatus(attackText("<SRC> vs <DST> killed <N>", *attacker, *target, before - target->count()));
    SquadDef& targetDef = squadDef(target.get());
    if (shot || targetDef.retaliated) {
        startDelay(true);
        return;
    }
    // The target strikes back once a round, with the count it had before, even when none is left.
    targetDef.retaliated = true;
    // The roles swap here: the target becomes the source. The count is passed explicitly because
    // the target's own count is already reduced.
    setPendingRetaliation(AttackRecord(target, before, attacker));
}

// In this record the source is the squad that was attacked first, so the text takes the record's
// target as <SRC>. No further retaliation is set from here, which ends the exchange after one
// answer.
void BattleForm::retaliate(const AttackRecord& record) {
    CountedRef<Squad> retaliator = record.source;
    CountedRef<Squad> firstAttacker = record.target;
    int before = firstAttacker->count();
    strike(record, true, false);
    setStatus(attackText("<DST> retaliate killing <N> <SRC>", *firstAttacker, *retaliator,
                         before - firstAttacker->count()));
}

// Adds the battle's part to the units' figures. It draws random numbers although it is const, so
// call it once per strike: a second call may give a different result.
StrikeInput BattleForm::strikeInput(const AttackRecord& record, bool shot) const {
    const Squad& attacker = *record.source;
    StrikeInput in = unitStrikeInput(record, shot);
    drawStrikeChances(in, attacker.unit().hasFlag(kUnitHalf), CombatSys::instance());
    in.unitOfWeek = attacker.unit().id == unitOfWeek();
    const MainHero& hero = MainHero::instance();
    // The hero's artifacts serve only the squads that obey him.
    if (sideOf(&attacker) == kHeroSide && !attacker.isOutOfControl())
        in.heroDamage = Scale{hero.damageMultiplier(), hero.damageDivisor()};
    // Tested apart from the attacker's side, so when an obedient hero's squad strikes one out of
    // control, only the damage scale applies.
    if (sideOf(record.target.get()) == kHeroSide && !record.target->isOutOfControl())
        in.heroHitPoints = Scale{hero.hitPointMultiplier(), hero.hitPointDivisor()};
    int side = sideOf(&attacker);
    // A negative side has no army to ask, so morale keeps its default.
    if (side >= 0)
        in.morale = armyOfSide(side)->morale(armyOfSide(side)->indexOf(&attacker));
    return in;
}

void BattleForm::strike(const AttackRecord& record, bool retaliation, bool shot) {
    (void)retaliation; // a retaliation strikes as any melee blow does, abilities included
    CountedRef<Squad> attacker = record.source;
    CountedRef<Squad> defender = record.target;
    // Gathered before any count changes, so morale and the scales are those from before the blow.
    StrikeInput in = strikeInput(record, shot);
    SquadDef& attackerDef = squadDef(attacker.get());
    SquadDef& defenderDef = squadDef(defender.get());
    // These are working copies: resolveStrike changes them, and the results must be carried back
    // to the squads below.
    StrikeSquad source{attacker->count(), attackerDef.initialCount, attackerDef.remainder};
    StrikeSquad target{defender->count(), defenderDef.initialCount, defenderDef.remainder};
    StrikeOutcome out = resolveStrike(CombatSys::instance(), in, source, target);
    // The halved loss is separate from the kills, and both are removed and counted: a loss of 5
    // with 2 kills takes 7 creatures.
    if (out.halvedLoss > 0) {
        defender->addCount(-out.halvedLoss);
        countKills(out.halvedLoss, *defender);
    }
    defender->addCount(-out.kills);
    countKills(out.kills, *defender);
    // The remainders carry over to the next strike on or by these squads.
    defenderDef.remainder = target.remainder;
    attackerDef.remainder = source.remainder;
    // The strike can change the attacker's own count too. Only the difference is applied: from 10
    // to 12 adds 2.
    if (source.count != attacker->count()) {
        attacker->addCount(source.count - attacker->count());
        requestRedraw();
    }
    addStrike("Strike", defenderDef.cell);
    if (in.halved)
        addEffect(makeRef<HalfEffect>(), defenderDef.cell);
}

// Any squad whose side is not kEnemySide counts towards the hero's followers killed.
void BattleForm::countKills(int killed, const Squad& squad) {
    bool enemy = sideOf(&squad) == kEnemySide;
    ::countKills(m_kills, killed, enemy, squad.unit().killGold);
    if (!enemy)
        MainHero::instance().addFollowersKilled(killed);
}
