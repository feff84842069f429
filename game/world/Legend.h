// Legends: the weighted unit lists from which a continent's armies are drawn.
#pragma once

#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Dispatcher.h"

class ParamSource;

class Legend : public RefObject {
public:
    struct Entry {
        NarrowString unitId;
        int count = 0;
    };

    // Reads "Weight" and one entry per other child (the unit id with its "Count"), in name order.
    // The unit ids are checked when an army is made. An empty legend or a weight below 1 is fatal.
    void load(const ParamSource& source, const CountedRef<Dispatcher>& node);

    const std::vector<Entry>& entries() const { return m_entries; }
    int weight() const { return m_weight; }
    void setWeight(int weight) { m_weight = weight; }
    void addEntry(Entry entry) { m_entries.push_back(std::move(entry)); }

private:
    std::vector<Entry> m_entries;
    int m_weight = 0;
};

using LegendList = std::vector<CountedRef<Legend>>;

// The index of a legend drawn by weight: r = randomInt(sum of weights), then the first legend whose
// running range holds r.
int pickLegendByWeight(const LegendList& legends);
