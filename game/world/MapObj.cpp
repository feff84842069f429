// Map objects: the common record, the continent link and the registry of kinds.
#include "game/world/MapObj.h"

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "game/world/StreamStrings.h"
#include "game/world/World.h"

namespace {

// Zero before any constructor runs, so a node built first in static initialisation finds it ready.
constinit MapObjFactory* s_registryHead = nullptr;

} // namespace

// The version and the key lead the record because readMapObj needs both before an object exists.
// load therefore begins at the id.
void MapObj::save(Stream& stream) {
    const MapObjFactory& node = factory();
    std::uint8_t version = std::uint8_t(node.version());
    stream.write(&version, 1);
    writeString(stream, node.key());
    writeString(stream, m_id);
    writeI32(stream, m_x);
    writeI32(stream, m_y);
}

void MapObj::load(Stream& stream, int, Location&) {
    m_id = readString(stream);
    m_x = readI32(stream);
    m_y = readI32(stream);
}

void MapObj::setPosition(Point cell) {
    m_x = cell.x;
    m_y = cell.y;
}

WideString MapObj::nameText() const {
    return translate(m_id);
}

CountedRef<Location> MapObj::location() const {
    return World::instance().location(m_continent);
}

// Does nothing when the object's continent is not in the world. The list may hold the last
// reference, so a caller that goes on using the object must keep one of its own.
void MapObj::removeFromMap() {
    if (CountedRef<Location> continent = location())
        continent->removeObject(this);
}

// The key and the version are set before the body runs, so the node is complete when it enters the
// registry.
MapObjFactory::MapObjFactory(const char* key, int version) : m_key(key), m_version(version) {
    registerMapObjFactory(*this);
}

// The newest node goes first, so of two nodes with the same key the one registered later is found.
void registerMapObjFactory(MapObjFactory& node) {
    node.m_next = s_registryHead;
    s_registryHead = &node;
}

const MapObjFactory& findMapObjFactory(const NarrowString& key) {
    for (const MapObjFactory* node = s_registryHead; node; node = node->next())
        if (node->key() == key)
            return *node;
    fatalError("Not found MapObj factory for <%s>", key.c_str());
}

CountedRef<MapObj> readMapObj(Stream& stream, Location& continent) {
    std::uint8_t version = 0;
    stream.read(&version, 1);
    NarrowString key = readString(stream);
    // The key picks the class and the version goes on to its load, which can tell older layouts
    // apart by it.
    CountedRef<MapObj> object = findMapObjFactory(key).create();
    object->load(stream, version, continent);
    return object;
}
