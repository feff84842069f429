// The fourteen static spell objects, in the order they enter the spell list, and the list head;
// the adventure spells' casts have a file of their own.
#include "game/world/SpellKinds.h"

#include "game/world/ParamSource.h"

namespace {

BridgeSpell s_bridge;
TimeStopSpell s_timeStop;
FindVillainSpell s_findVillain;
TownGateSpell s_townGate;
CastleGateSpell s_castleGate;
InstantArmySpell s_instantArmy;
RaiseControlSpell s_raiseControl;
CloneSpell s_clone;
FireballSpell s_fireball;
LightningSpell s_lightning;
FreezeSpell s_freeze;
TeleportSpell s_teleport;
ResurrectSpell s_resurrect;
TurnUndeadSpell s_turnUndead;

} // namespace

SpellBase*& spellListHead() {
    // Function-local, so it is ready for the first spell whatever the order of static initialisation.
    static SpellBase* head = nullptr;
    return head;
}

SpellBase* firstSpell() {
    return spellListHead();
}

SpellBase* findStaticSpell(const NarrowString& id) {
    for (SpellBase* spell = firstSpell(); spell; spell = spell->next())
        if (spell->id() == id)
            return spell;
    return nullptr;
}

void RaiseControlSpell::load(const Dispatcher& node) {
    m_value = 10;
    readOptionalInt(&node, "Value", m_value);
}
