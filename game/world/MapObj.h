// Map objects, the things that stand on a continent's cells, and the registry of their kinds by factory key.
#pragma once

#include <cstdint>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/Stream.h"

class Location;
class MapObjFactory;

class MapObj : public RefObject {
public:
    // The common record: version byte and key of the kind's node, id, X, Y. A kind with fields of its
    // own writes them after calling this.
    virtual void save(Stream& stream);
    // Reads id, X and Y; a kind's own load calls this first and then reads its fields. `continent` is
    // the continent being read (not yet in the world while a saved game loads).
    virtual void load(Stream& stream, int version, Location& continent);
    // The kind's one registration node.
    virtual const MapObjFactory& factory() const = 0;
    // True: the hero does not step onto the cell.
    virtual bool visit() = 0;
    virtual void onActivate() {}
    virtual void onNewWeek() {}
    virtual void onHeroMoved() {}
    // Transient objects are not saved; their continent makes them again from the configuration.
    virtual bool isTransient() const { return false; }
    // ARGB on the overview map; alpha 0 is not shown there.
    virtual std::uint32_t overviewColor() const { return 0xFFFF0000; }
    virtual void draw(Point) {}
    virtual WideString displayName() const { return {}; }
    virtual bool occupies(Point cell) const { return cell == position(); }

    const NarrowString& id() const { return m_id; }
    void setId(const NarrowString& id) { m_id = id; }
    Point position() const { return {m_x, m_y}; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    void setPosition(Point cell);
    int continent() const { return m_continent; }
    void setContinent(int index) { m_continent = index; }

    // The translation of the id.
    WideString nameText() const;
    // The continent of the object in the world, by its index (null outside the world).
    CountedRef<Location> location() const;
    // Takes the object off its continent's objects list (objects that disappear when visited).
    void removeFromMap();

private:
    NarrowString m_id;
    int m_x = 0;
    int m_y = 0;
    int m_continent = 0;
};

// The registration node of one kind: every kind has one static node, which enters itself in the
// registry when it is built. The registry needs no construction of its own, so nodes may be built in
// any order of static initialisation, before any lookup.
class MapObjFactory {
public:
    MapObjFactory(const char* key, int version = 0);
    virtual ~MapObjFactory() = default;
    MapObjFactory(const MapObjFactory&) = delete;
    MapObjFactory& operator=(const MapObjFactory&) = delete;

    // A new object of the kind with empty or zero fields.
    virtual CountedRef<MapObj> create() const = 0;
    virtual const NarrowString& key() const { return m_key; }
    virtual int version() const { return m_version; }

    const MapObjFactory* next() const { return m_next; }

private:
    friend void registerMapObjFactory(MapObjFactory& node);

    MapObjFactory* m_next = nullptr;
    NarrowString m_key;
    int m_version;
};

// Puts the node at the head of the registry (nodes call it themselves).
void registerMapObjFactory(MapObjFactory& node);
// The first node from the head with exactly that key; none is fatal "Not found MapObj factory for <%s>".
const MapObjFactory& findMapObjFactory(const NarrowString& key);
// One record: version byte and key, then a new object of that kind reads the rest. The caller adds it
// to the continent.
CountedRef<MapObj> readMapObj(Stream& stream, Location& continent);
