// Armies: slots, the army text and morale.
#include "game/world/Army.h"

#include <climits>

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "game/world/UnitMorale.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"

// Keeps squads in a fixed row of slots, finds them by unit, turns them into text and back, and
// works out their morale. Adding fills the first empty slot and removing closes the gap, so the
// squads stay packed from slot 0 in their order. Squads are shared by reference: changing one that
// was handed out changes the army too.
void Army::clear() {
    for (CountedRef<Squad>& slot : m_slots)
        slot.reset();
}

CountedRef<Squad> Army::squad(int i) const {
    if (i < 0 || i >= kSlots)
        return nullptr;
    return m_slots[i];
}

int Army::squadCount() const {
    int n = 0;
    for (const CountedRef<Squad>& slot : m_slots)
        n += slot ? 1 : 0;
    return n;
}

void Army::add(CountedRef<Squad> squad) {
    for (CountedRef<Squad>& slot : m_slots) {
        if (!slot) {
            slot = std::move(squad);
            return;
        }
    }
    fatalError("Too many squads in army");
}

void Army::merge(CountedRef<Squad> squad) {
    // Only the count is taken over here; the given squad itself does not enter the army.
    if (CountedRef<Squad> same = findByUnit(squad->unit().id)) {
        same->addCount(squad->count());
        return;
    }
    add(std::move(squad));
}

bool Army::canTake(const NarrowString& unitId) const {
    // A full army can still take a unit it already has. When this is true, merge cannot run into
    // the fatal error of add.
    return findByUnit(unitId) || !isFull();
}

// Parsing can leave the same unit in several slots; this gives the first of them, while unitCount
// adds them all up.
CountedRef<Squad> Army::findByUnit(const NarrowString& unitId) const {
    for (const CountedRef<Squad>& slot : m_slots)
        if (slot && slot->unit().id == unitId)
            return slot;
    return nullptr;
}

int Army::unitCount(const NarrowString& unitId) const {
    int n = 0;
    for (const CountedRef<Squad>& slot : m_slots)
        if (slot && slot->unit().id == unitId)
            n += slot->count();
    return n;
}

int Army::indexOf(const Squad* squad) const {
    for (int i = 0; i < kSlots; ++i)
        if (squad && m_slots[i] == squad)
            return i;
    return -1;
}

void Army::removeSquad(int i) {
    if (i < 0 || i >= kSlots)
        return;
    // Removing slot 1 of A, B, C, D, E leaves A, C, D, E; the last slot has no successor and is
    // emptied separately.
    for (int j = i; j + 1 < kSlots; ++j)
        m_slots[j] = std::move(m_slots[j + 1]);
    m_slots[kSlots - 1].reset();
}

void Army::removeEmptySquads() {
    // Runs from the top down because removeSquad shifts the later squads: those were tested
    // already, so none is skipped.
    for (int i = kSlots - 1; i >= 0; --i)
        if (m_slots[i] && m_slots[i]->count() == 0)
            removeSquad(i);
}

int parseCount(const NarrowString& text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    long long value = 0;
    // Capped at every digit, so a long row of digits cannot overflow. The cap is one above INT_MAX
    // so that -2147483648 still comes out exactly.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = std::min(value * 10 + (text[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(
        std::max(std::min(value, static_cast<long long>(INT_MAX)), static_cast<long long>(INT_MIN)));
}

void Army::parse(const NarrowString& text) {
    for (const NarrowString& item : commaItems(text)) {
        // The last colon separates the count, so an id may itself contain colons. Without a colon
        // the position is npos and substr takes the whole item as the id.
        size_t colon = item.rfind(':');
        NarrowString id = item.substr(0, colon);
        int count = colon == NarrowString::npos ? 1 : parseCount(item.substr(colon + 1));
        // A count that is zero, negative or not a number becomes 1. Items beyond the free slots
        // end in the fatal error of add.
        add(makeRef<Squad>(count > 0 ? count : 1, findDefUnit(id)));
    }
}

NarrowString Army::toText() const {
    NarrowString text;
    for (const CountedRef<Squad>& slot : m_slots) {
        if (!slot)
            continue;
        if (!text.empty())
            text += ",";
        text += slot->unit().id + ":" + std::to_string(slot->count());
    }
    return text;
}

ArmyMorale Army::morale(int i) const {
    CountedRef<Squad> self = squad(i);
    if (!self)
        return kMoraleNorm;
    if (self->isOutOfControl())
        return kMoraleOutOfControl;
    const NarrowString& own = self->unit().id;
    int counted = 0;
    int pleased = 0;
    // The squad itself is part of this loop, so High also needs its own unit in its high set. With
    // three squads of which two please it, the result is Norm; a single unit from the low set
    // decides for Low at once.
    for (const CountedRef<Squad>& slot : m_slots) {
        if (!slot)
            continue;
        if (inLowMoraleSet(own, slot->unit().id))
            return kMoraleLow;
        ++counted;
        pleased += inHighMoraleSet(own, slot->unit().id) ? 1 : 0;
    }
    return pleased == counted ? kMoraleHigh : kMoraleNorm;
}

WideString Army::moraleText(int i) const {
    // The words stand in the order of the ArmyMorale values, which index them.
    static const char* const words[] = {"Low", "Norm", "High", "Out of control"};
    return translate(words[morale(i)]);
}

void Army::convertGhostsToPeasants() {
    if (unitOfWeek() != "Peasants")
        return;
    // Units are changed in place without merging, so the army may hold Peasants in more than one
    // slot afterwards.
    for (CountedRef<Squad>& slot : m_slots)
        if (slot && slot->unit().hasFlag(kUnitGhost))
            slot->setUnit("Peasants");
}
