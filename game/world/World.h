// The world: the continents of the running game by index, built from the "Maps" section.
#pragma once

#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"

class Location;

using LocationList = std::vector<CountedRef<Location>>;

class World {
public:
    static World& instance();

    // Entries of the list; 0 before the first load.
    int count() const { return int(m_locations.size()); }
    // The continent at that index, or null outside the list.
    CountedRef<Location> location(int index) const;
    // The first continent whose id is exactly `id`; none is fatal "Invalid Continent ID: %s".
    CountedRef<Location> findLocation(const NarrowString& id) const;
    void clear();
    // Builds every continent of "Maps" of the root configuration, a child at a time in name order;
    // the list it leaves has no empty entry.
    void load();
    // Puts a list read whole (a saved game's continents) in place of the world.
    void assign(LocationList locations);

private:
    World() = default;

    void loadContinent(const NarrowString& id, const CountedRef<class Dispatcher>& node);

    LocationList m_locations;
};
