// The rewards of a treasure chest: one of five kinds drawn by the continent's weights, each offered in
// its own box, which takes the chest off the map when it is answered.
#pragma once

#include "game/world/BonusDef.h"
#include "game/world/MapObj.h"
#include "game/world/MessageBoxForm.h"

// Draws the reward and opens its box on the current game form. All five weights 0 is fatal "Invalid
// Bonus".
void giveRandomBonus(const BonusDef& record, MapObj& chest);

// A box that holds the chest it was opened for until it closes: the answer takes the chest off the
// map, and the box keeps it alive for the rest of the call.
class ChestBox : public MessageBoxForm {
public:
    explicit ChestBox(MapObj& chest) : m_chest(&chest) {}

protected:
    void removeChest() { m_chest->removeFromMap(); }

private:
    CountedRef<MapObj> m_chest;
};

// Gold or leadership, the player chooses ("Leadership,Gold").
class TreasureChoiceBox : public ChestBox {
public:
    TreasureChoiceBox(MapObj& chest, int gold, int leadership)
        : ChestBox(chest), m_gold(gold), m_leadership(leadership) {}
    bool onButton(const NarrowString& button) override;

private:
    int m_gold;
    int m_leadership;
};

// The weekly income grows by the amount.
class IncomeBonusBox : public ChestBox {
public:
    IncomeBonusBox(MapObj& chest, int amount) : ChestBox(chest), m_amount(amount) {}
    bool onButton(const NarrowString& button) override;

private:
    int m_amount;
};

// The spells are in the spell book before the box opens; the answer only takes the chest away.
class SpellBonusBox : public ChestBox {
public:
    explicit SpellBonusBox(MapObj& chest) : ChestBox(chest) {}
    bool onButton(const NarrowString& button) override;
};

// The spell capacity grows by the amount.
class SpellCapacityBox : public ChestBox {
public:
    SpellCapacityBox(MapObj& chest, int amount) : ChestBox(chest), m_amount(amount) {}
    bool onButton(const NarrowString& button) override;

private:
    int m_amount;
};

// The spell power grows by the amount.
class SpellPowerBox : public ChestBox {
public:
    SpellPowerBox(MapObj& chest, int amount) : ChestBox(chest), m_amount(amount) {}
    bool onButton(const NarrowString& button) override;

private:
    int m_amount;
};
