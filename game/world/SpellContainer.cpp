// The spell book: counts per spell and casting from it.
#include "game/world/SpellContainer.h"

#include <algorithm>

#include "game/world/SpellSystem.h"

void SpellContainer::add(const NarrowString& id, int n) {
    m_counts[id] += n;
    m_total += n;
}

int SpellContainer::count(const NarrowString& id) const {
    auto found = m_counts.find(id);
    return found == m_counts.end() ? 0 : found->second;
}

void SpellContainer::remove(const NarrowString& id, int n) {
    auto found = m_counts.find(id);
    if (n <= 0 || found == m_counts.end() || found->second == 0)
        return;
    int taken = std::min(n, found->second);
    found->second -= taken;
    m_total -= taken;
}

bool SpellContainer::cast(const NarrowString& id) {
    SpellBase& spell = SpellSystem::instance().find(id);
    if (count(id) == 0 || !spell.cast())
        return false;
    // Entries are never erased, so the spell's entry is still there after the cast.
    --m_counts[id];
    --m_total;
    return true;
}
