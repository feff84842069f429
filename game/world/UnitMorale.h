// Morale groups: named sets of unit ids that make a unit's morale low or high beside other units.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"

class MoraleGroup : public RefObject {
public:
    const NarrowString& name() const { return m_name; }
    // Name and members from a comma list; the items are taken as they stand.
    void assignList(const NarrowString& name, const NarrowString& list);
    void addAll(const MoraleGroup& other);
    bool contains(const NarrowString& unitId) const;
    const std::set<NarrowString>& members() const { return m_members; }

private:
    NarrowString m_name;
    std::set<NarrowString> m_members;
};

// Unit id to the set of unit ids beside which its morale is low (or high).
using MoraleMap = std::map<NarrowString, CountedRef<MoraleGroup>>;
// Group name to group, as "Army.Groups" defines them.
using MoraleGroupTable = std::map<NarrowString, CountedRef<MoraleGroup>>;

MoraleMap& lowMoraleMap();
MoraleMap& highMoraleMap();

// Reads "Army.Groups" and the "LowMorale" and "HighMorale" lists of every node of "Army.Units"
// (with or without "Index") into the two maps, emptied first. A list naming no defined group is
// fatal ("Invalid morale group name <%s> for unit <%s>").
void loadMoraleGroups();
// The unit's entry in the map becomes the union of the groups the comma list names.
void setUnitMoraleGroups(const NarrowString& unitId, MoraleMap& map, const NarrowString& list,
                         const MoraleGroupTable& groups);

// False when the unit has no entry; else whether the other unit is in its set.
bool moraleSetContains(const NarrowString& unitId, const NarrowString& otherId, const MoraleMap& map);
bool inLowMoraleSet(const NarrowString& unitId, const NarrowString& otherId);
bool inHighMoraleSet(const NarrowString& unitId, const NarrowString& otherId);

// The items of a comma list ("a,b,,c" has an empty third item); the scan ends with the text, so an
// empty text has no item and a trailing comma adds none.
std::vector<NarrowString> commaItems(const NarrowString& list);
