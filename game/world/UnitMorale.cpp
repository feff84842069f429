// Morale groups and the per-unit morale sets.
#include "game/world/UnitMorale.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/FatalError.h"

// Turns comma lists of the configuration into sets of unit ids and answers whether one unit is in
// another's set. loadMoraleGroups reads the named groups into a table, then gives units with a
// list the union of the groups it names, in the low or the high map. Both maps are function-local
// statics shared by loading and queries.
std::vector<NarrowString> commaItems(const NarrowString& list) {
    std::vector<NarrowString> items;
    size_t start = 0;
    while (start < list.size()) {
        size_t comma = list.find(',', start);
        if (comma == NarrowString::npos)
            comma = list.size();
        items.push_back(list.substr(start, comma - start));
        // Stepping past the comma also ends the scan after the last item: for "a,b" the items
        // start at 0 and 2, then start becomes 4 against a size of 3.
        start = comma + 1;
    }
    return items;
}

void MoraleGroup::assignList(const NarrowString& name, const NarrowString& list) {
    m_name = name;
    m_members.clear();
    for (const NarrowString& item : commaItems(list))
        m_members.insert(item);
}

void MoraleGroup::addAll(const MoraleGroup& other) {
    m_members.insert(other.m_members.begin(), other.m_members.end());
}

bool MoraleGroup::contains(const NarrowString& unitId) const {
    return m_members.count(unitId) != 0;
}

MoraleMap& lowMoraleMap() {
    static MoraleMap map;
    return map;
}

MoraleMap& highMoraleMap() {
    static MoraleMap map;
    return map;
}

void setUnitMoraleGroups(const NarrowString& unitId, MoraleMap& map, const NarrowString& list,
                         const MoraleGroupTable& groups) {
    // A new set collects the union, so the groups in the table stay unchanged. It gets no name of
    // its own.
    CountedRef<MoraleGroup> set = makeRef<MoraleGroup>();
    for (const NarrowString& groupName : commaItems(list)) {
        // Items are looked up untrimmed: "A, B" asks for a group named " B", and an empty item
        // asks for one with an empty name.
        auto found = groups.find(groupName);
        if (found == groups.end())
            fatalError("Invalid morale group name <%s> for unit <%s>", groupName.c_str(), unitId.c_str());
        set->addAll(*found->second);
    }
    // Replaces an earlier entry of the unit. An empty list stores an empty set, which answers
    // false just as a missing entry does.
    map[unitId] = set;
}

namespace {

MoraleGroupTable readGroups(const Dispatcher* root) {
    MoraleGroupTable groups;
    CountedRef<Dispatcher> node = Dispatcher::findNode(root, "Army.Groups");
    if (!node)
        return groups;
    for (const NarrowString& name : node->childNames()) {
        NarrowString list;
        CountedRef<ConfigObject> child = node->findChild(name);
        // A child without a readable string defines no group; a unit list naming it then ends in
        // the fatal error.
        if (!child->asValue() || !child->asValue()->getString(list))
            continue;
        CountedRef<MoraleGroup> group = makeRef<MoraleGroup>();
        group->assignList(name, list);
        groups[name] = group;
    }
    return groups;
}

void readUnitLists(const NarrowString& unitId, const Dispatcher& unit, const MoraleGroupTable& groups) {
    NarrowString list;
    ConfigValue* low = Dispatcher::findValue(&unit, "LowMorale");
    if (low && low->getString(list))
        setUnitMoraleGroups(unitId, lowMoraleMap(), list, groups);
    ConfigValue* high = Dispatcher::findValue(&unit, "HighMorale");
    if (high && high->getString(list))
        setUnitMoraleGroups(unitId, highMoraleMap(), list, groups);
}

} // namespace

void loadMoraleGroups() {
    lowMoraleMap().clear();
    highMoraleMap().clear();
    const Dispatcher* root = rootDispatcher();
    // The table lives for this call alone; the maps hold sets of their own.
    MoraleGroupTable groups = readGroups(root);
    CountedRef<Dispatcher> units = Dispatcher::findNode(root, "Army.Units");
    if (!units)
        return;
    for (const NarrowString& unitId : units->childNames()) {
        CountedRef<ConfigObject> child = units->findChild(unitId);
        if (const Dispatcher* unit = child->asDispatcher())
            readUnitLists(unitId, *unit, groups);
    }
}

bool moraleSetContains(const NarrowString& unitId, const NarrowString& otherId, const MoraleMap& map) {
    auto found = map.find(unitId);
    return found != map.end() && found->second->contains(otherId);
}

bool inLowMoraleSet(const NarrowString& unitId, const NarrowString& otherId) {
    return moraleSetContains(unitId, otherId, lowMoraleMap());
}

bool inHighMoraleSet(const NarrowString& unitId, const NarrowString& otherId) {
    return moraleSetContains(unitId, otherId, highMoraleMap());
}
