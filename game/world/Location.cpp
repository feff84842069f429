// A continent's queries: terrain, objects and their sub-lists, the walks over the objects, neighbours.
#include "game/world/Location.h"

#include "engine/core/LanguageTable.h"
#include "engine/core/Random.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/GameForm.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"

namespace {

using ObjectList = std::vector<CountedRef<MapObj>>;

CountedRef<MapObj> findById(const ObjectList& list, const NarrowString& id) {
    for (const CountedRef<MapObj>& object : list)
        if (object->id() == id)
            return object;
    return nullptr;
}

} // namespace

Location::Location() = default;
Location::~Location() = default;

void Location::name(NarrowString& out) const {
    out = sourceName();
}

NarrowString Location::sourceName() const {
    return "Location " + m_id;
}

void Location::setGrid(const CountedRef<MapGrid>& grid) {
    m_grid = grid;
}

WideString Location::displayName() const {
    return translate(m_id);
}

CountedRef<RleSprite> Location::enemyIcon() const {
    return getImage(m_enemyIcon);
}

void Location::drawCell(Point cell, Point screen) const {
    m_grid->drawCell(cell, screen);
}

int Location::terrainKind(Point cell) const {
    return m_grid->cell(cell) & 0x7F;
}

TerrainKind Location::terrainFlags(Point cell) const {
    return TerrainTable::instance().kind(terrainKind(cell));
}

CountedRef<MapObj> Location::objectAt(Point cell) const {
    for (const CountedRef<MapObj>& object : m_objects)
        if (object->position() == cell)
            return object;
    return nullptr;
}

CountedRef<MapObj> Location::findObject(const NarrowString& id) const {
    return findById(m_objects, id);
}

void Location::addObject(const CountedRef<MapObj>& object) {
    object->setContinent(m_index);
    m_objects.push_back(object);
}

void Location::removeObject(const MapObj* object) {
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (it->get() == object) {
            // Released once the list is whole again: the object's destructor may look at the continent.
            CountedRef<MapObj> removed = std::move(*it);
            m_objects.erase(it);
            return;
        }
    }
}

CountedRef<MapObj> Location::findTown(const NarrowString& id) const {
    return findById(m_towns, id);
}

void Location::addTown(const CountedRef<MapObj>& town) {
    m_towns.push_back(town);
}

CountedRef<MapObj> Location::findCastle(const NarrowString& id) const {
    return findById(m_castles, id);
}

void Location::addCastle(const CountedRef<MapObj>& castle) {
    m_castles.push_back(castle);
}

// Calls `hook` for each object in list order, holding the object for the call. The walk moves past
// an object only while it still stands at its place: an object that removed itself (or one before it)
// leaves the next one at the same place, and objects added meanwhile are met at the end. The hook
// answers false to stop the walk.
template <typename Hook> void Location::walkObjects(Hook hook) {
    for (size_t i = 0; i < m_objects.size();) {
        CountedRef<MapObj> object = m_objects[i];
        if (!hook(*object))
            return;
        if (i < m_objects.size() && m_objects[i] == object)
            ++i;
    }
}

void Location::activateObjects() {
    walkObjects([](MapObj& object) {
        object.onActivate();
        return true;
    });
}

void Location::notifyHeroMoved() {
    // A plain pointer, compared only: the form it names may be gone when the walk ends.
    const GameForm* form = GameForm::current().get();
    walkObjects([form](MapObj& object) {
        object.onHeroMoved();
        return GameForm::current().get() == form;
    });
}

Point Location::randomFreeNeighbour(Point cell) const {
    static const Point offsets[8] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    Point free[8];
    int count = 0;
    for (Point offset : offsets) {
        Point next{cell.x + offset.x, cell.y + offset.y};
        if (isFreeWalkable(next))
            free[count++] = next;
    }
    return count ? free[randomInt(count)] : cell;
}

bool Location::isFreeWalkable(Point cell) const {
    // Off the grid every cell reads as kind 0, which a terrain table may make walkable.
    if (!MapGrid::contains(cell))
        return false;
    int flags = terrainFlags(cell).flags;
    return (flags & kTerrainWalk) && !(flags & kTerrainSlow) && !objectAt(cell);
}

bool Location::isStopPoint(Point cell) const {
    for (Point stop : m_stops)
        if (stop == cell)
            return true;
    return false;
}
