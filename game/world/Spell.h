// The spell objects: one static object per spell, each entering one static list when it is built,
// with the price and value the configuration gives it.
#pragma once

#include "engine/core/Dispatcher.h"

// A spell: its fixed id and its price in gold (0 until configured).
class SpellBase {
public:
    // Enters the new spell at the head of the static spell list.
    explicit SpellBase(const char* id);
    virtual ~SpellBase() = default;
    SpellBase(const SpellBase&) = delete;
    SpellBase& operator=(const SpellBase&) = delete;

    // Performs the spell; true when this cast used the spell up (the caller then takes one out of the
    // spell book), false when nothing happened or a later step spends it.
    virtual bool cast() = 0;

    const NarrowString& id() const { return m_id; }
    int cost() const { return m_cost; }
    void setCost(int cost) { m_cost = cost; }
    // The translated id.
    WideString displayName() const;
    // The spell built before this one, or null for the first.
    SpellBase* next() const { return m_next; }

private:
    NarrowString m_id;
    int m_cost = 0;
    SpellBase* m_next;
};

// A spell that reads keys of its own from its configuration node; the plain one reads none.
class Spell : public SpellBase {
public:
    using SpellBase::SpellBase;
    virtual void load(const Dispatcher& node);
};

// A spell with a configured strength: "Value" is required.
class ValueSpell : public Spell {
public:
    using Spell::Spell;
    // A missing "Value" (or one that is no integer) is fatal "Expected Value in spell <%s>".
    void load(const Dispatcher& node) override;
    int value() const { return m_value; }

private:
    int m_value = 0;
};

// A spell cast in battle: the battle form aims and applies it, then spends it.
class CombatSpell : public ValueSpell {
public:
    using ValueSpell::ValueSpell;
    // "Spell" to the current game form, with the id and the value; false (nothing is spent here).
    bool cast() override;
};

// The spell built last: the head of the static spell list, which links to the earlier ones.
SpellBase* firstSpell();
// The spell of the static list with exactly that id, or null.
SpellBase* findStaticSpell(const NarrowString& id);

// The list head itself, which every spell's constructor updates.
SpellBase*& spellListHead();
