// A continent's army generator: squads drawn from its legends by an army-def string.
#include "game/world/Location.h"

#include "engine/core/FatalError.h"
#include "engine/core/Random.h"
#include "game/world/Army.h"
#include "game/world/UnitTables.h"

namespace {

// Draws of a unit that the army already holds are repeated up to this many draws in all.
constexpr int kMaxDraws = 5;

} // namespace

const Legend::Entry& Location::randomLegendUnit(const Legend& legend) const {
    const std::vector<Legend::Entry>& entries = legend.entries();
    if (entries.empty())
        fatalError("Empty enemy level");
    return entries[size_t(randomInt(int(entries.size())))];
}

CountedRef<Army> Location::makeArmy(const NarrowString& def) const {
    CountedRef<Army> army = makeRef<Army>();
    for (char c : def) {
        size_t legendIndex = 0;
        if (c == '?' && !m_legends.empty())
            legendIndex = size_t(pickLegendByWeight(m_legends));
        else if (c >= '0' && c <= '9' && size_t(c - '0') < m_legends.size())
            legendIndex = size_t(c - '0');
        else
            fatalError("Invalid army def <%s>", def.c_str());
        const Legend& legend = *m_legends[legendIndex];
        const Legend::Entry* entry = &randomLegendUnit(legend);
        for (int draws = 1; draws < kMaxDraws && army->findByUnit(entry->unitId); ++draws)
            entry = &randomLegendUnit(legend);
        army->add(makeRef<Squad>(entry->count, findDefUnit(entry->unitId)));
    }
    return army;
}
