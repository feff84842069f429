// The battle form's side of aiming a combat spell. The spells' own targets and effects join these
// when the hero's spell book reaches the battle; until then no cell takes a spell.
#include "game/combat/BattleForm.h"

void BattleForm::beginSpell(const NarrowString& spellId, int factor) {
    m_spellName = spellId;
    m_spellFactor = factor;
}

bool BattleForm::spellTargetValid(Point cell) {
    (void)cell;
    return false;
}

void BattleForm::applySpell(Point cell) {
    (void)cell;
    m_targeting = kTargetNone;
}
