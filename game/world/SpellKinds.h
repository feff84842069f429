// The fourteen spells of the game, one class each: seven cast on the adventure map, seven in battle.
#pragma once

#include "game/world/Spell.h"

// The adventure spells. The bridge and the two gates only open their choice and are spent once the
// player has chosen; the others act at once.
class BridgeSpell : public Spell {
public:
    BridgeSpell() : Spell("BridgeSpell") {}
    bool cast() override;
};

class TimeStopSpell : public ValueSpell {
public:
    TimeStopSpell() : ValueSpell("TimeStopSpell") {}
    bool cast() override;
};

class FindVillainSpell : public Spell {
public:
    FindVillainSpell() : Spell("FindVillainSpell") {}
    bool cast() override;
};

class TownGateSpell : public Spell {
public:
    TownGateSpell() : Spell("TownGateSpell") {}
    bool cast() override;
};

class CastleGateSpell : public Spell {
public:
    CastleGateSpell() : Spell("CastleGateSpell") {}
    bool cast() override;
};

class InstantArmySpell : public Spell {
public:
    InstantArmySpell() : Spell("InstantArmySpell") {}
    bool cast() override;
};

// "Value" is optional here, 10 when absent.
class RaiseControlSpell : public Spell {
public:
    RaiseControlSpell() : Spell("RaiseControlSpell") {}
    void load(const Dispatcher& node) override;
    bool cast() override;
    int value() const { return m_value; }

private:
    int m_value = 10;
};

// The combat spells: the battle form aims them.
class CloneSpell : public CombatSpell {
public:
    CloneSpell() : CombatSpell("CloneSpell") {}
};

class FireballSpell : public CombatSpell {
public:
    FireballSpell() : CombatSpell("FireballSpell") {}
};

class LightningSpell : public CombatSpell {
public:
    LightningSpell() : CombatSpell("LightningSpell") {}
};

class FreezeSpell : public CombatSpell {
public:
    FreezeSpell() : CombatSpell("FreezeSpell") {}
};

class TeleportSpell : public CombatSpell {
public:
    TeleportSpell() : CombatSpell("TeleportSpell") {}
};

class ResurrectSpell : public CombatSpell {
public:
    ResurrectSpell() : CombatSpell("ResurrectSpell") {}
};

class TurnUndeadSpell : public CombatSpell {
public:
    TurnUndeadSpell() : CombatSpell("TurnUndeadSpell") {}
};
