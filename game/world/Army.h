// An army: at most five squads in slots, its text form ("Knights:2,Peasants:20") and its morale.
#pragma once

#include "game/world/Squad.h"

enum ArmyMorale { kMoraleLow = 0, kMoraleNorm = 1, kMoraleHigh = 2, kMoraleOutOfControl = 3 };

class Army : public RefObject {
public:
    static constexpr int kSlots = 5;

    void clear();
    // A new reference to the squad of slot i; null for an empty slot or an index outside 0..4.
    CountedRef<Squad> squad(int i) const;
    int squadCount() const;
    bool isFull() const { return squadCount() == kSlots; }

    // Into the first empty slot; fatal "Too many squads in army" when there is none.
    void add(CountedRef<Squad> squad);
    // Adds the count to a squad of the same unit when there is one, else add.
    void merge(CountedRef<Squad> squad);
    bool canTake(const NarrowString& unitId) const;
    CountedRef<Squad> findByUnit(const NarrowString& unitId) const;
    int unitCount(const NarrowString& unitId) const;
    // The slot of that very squad, or -1.
    int indexOf(const Squad* squad) const;
    // Empties slot i and moves the later squads one slot down.
    void removeSquad(int i);
    void removeEmptySquads();

    // Appends one squad per item ("id:count", "id" alone for one); equal units are not merged,
    // so a saved army comes back slot for slot.
    void parse(const NarrowString& text);
    NarrowString toText() const;

    ArmyMorale morale(int i) const;
    // The translated "Low", "Norm", "High" or "Out of control".
    WideString moraleText(int i) const;

    // In a week of "Peasants", every squad of a unit with the Ghost bit becomes Peasants.
    void convertGhostsToPeasants();

private:
    CountedRef<Squad> m_slots[kSlots];
};

// A count as atoi reads it: blanks, a sign and digits, saturated at the ends of int; 0 for no number.
int parseCount(const NarrowString& text);
