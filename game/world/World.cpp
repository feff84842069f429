// The world list and its building from the "Maps" section of the root configuration.
#include "game/world/World.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/FatalError.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/ParamSource.h"

World& World::instance() {
    static World world;
    return world;
}

CountedRef<Location> World::location(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return m_locations[size_t(index)];
}

CountedRef<Location> World::findLocation(const NarrowString& id) const {
    for (const CountedRef<Location>& location : m_locations)
        if (location && location->id() == id)
            return location;
    fatalError("Invalid Continent ID: %s", id.c_str());
}

void World::clear() {
    // Releasing a continent may run object code that looks at the world: empty the list first.
    LocationList old;
    old.swap(m_locations);
}

void World::load() {
    clear();
    CountedRef<Dispatcher> maps = Dispatcher::findNode(rootDispatcher(), "Maps");
    if (!maps)
        fatalError("'Maps' Object not found in global Root");
    forEachChildNode(
        maps, [&](const NarrowString& id, const CountedRef<Dispatcher>& node) { loadContinent(id, node); });
    for (int i = 0; i < count(); ++i)
        if (!m_locations[size_t(i)])
            fatalError("Not defined map with index=%d", i);
}

void World::loadContinent(const NarrowString& id, const CountedRef<Dispatcher>& node) {
    int index = 0;
    if (!readOptionalInt(node.get(), "Index", index))
        fatalError("Not found 'Index' variable in %s map", id.c_str());
    if (index < 0)
        fatalError("Invalid Index=%d in map '%s'", index, id.c_str());
    if (size_t(index) >= m_locations.size())
        m_locations.resize(size_t(index) + 1);
    m_locations[size_t(index)] = makeRef<Location>();
    // The list holds the continent while it is filled: its objects reach it through the world.
    CountedRef<Location> location = m_locations[size_t(index)];
    location->loadContents(index, id, node);
}

void World::assign(LocationList locations) {
    clear();
    m_locations = std::move(locations);
}
