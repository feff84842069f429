// Legends: reading one from its configuration node and drawing one by weight.
#include "game/world/Legend.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/world/LocationBlocks.h"
#include "game/world/ParamSource.h"

namespace {

NarrowString sourceName(const ParamSource& source) {
    NarrowString name;
    source.name(name);
    return name;
}

} // namespace

void Legend::load(const ParamSource& source, const CountedRef<Dispatcher>& node) {
    forEachChild(node, [&](const NarrowString& name, const CountedRef<ConfigObject>& child) {
        if (name == "Weight") {
            source.requireInt(node, "Weight", m_weight);
            return;
        }
        Entry entry{name, 0};
        source.requireInt(child ? child->asDispatcher() : nullptr, "Count", entry.count);
        m_entries.push_back(entry);
    });
    // A weight below 1 would leave the legend out of every pick, or shift the others' ranges.
    if (m_weight <= 0)
        dispatcherUsageError(sourceName(source), "Invalid weight of army Legend");
    if (m_entries.empty())
        dispatcherUsageError(sourceName(source), "Empty enemy level");
}

int pickLegendByWeight(const LegendList& legends) {
    // Summed wide: weights are any positive ints.
    std::int64_t sum = 0;
    for (const CountedRef<Legend>& legend : legends)
        sum += legend->weight();
    std::int64_t r = randomInt(int(std::min<std::int64_t>(sum, INT_MAX)));
    std::int64_t start = 0;
    for (size_t i = 0; i < legends.size(); ++i) {
        std::int64_t weight = legends[i]->weight();
        if (start <= r && r < start + weight)
            return int(i);
        start += weight;
    }
    return int(legends.size()) - 1;
}
