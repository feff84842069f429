// A continent: its terrain grid, the map objects on it, the army definitions it draws enemies from and
// its stop points; filled from its configuration node or from its "loc " chunk of a saved game.
#pragma once

#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/Stream.h"
#include "game/world/BonusDef.h"
#include "game/world/Legend.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MapObj.h"
#include "game/world/ParamSource.h"
#include "game/world/World.h"

class Army;
class ChunkStream;
class MapGrid;
class RleSprite;
struct TerrainKind;

// The longest id the "loc " record holds.
constexpr size_t kLocationIdLength = 16;

class Location : public RefObject, public ParamSource {
public:
    Location();
    ~Location() override;

    // "Location " followed by the id.
    void name(NarrowString& out) const override;

    // Index, id and the header keys: arrival cell, icons, "Enemies", "BonusDef" and "Signs". Used for
    // a new game and for a loaded one alike.
    void loadHeader(int index, const NarrowString& id, const CountedRef<Dispatcher>& node);
    // The header, then the terrain and every object block of the configuration (new game only).
    void loadContents(int index, const NarrowString& id, const CountedRef<Dispatcher>& node);
    // The legends and the army-def strings of an "Enemies" node.
    void loadEnemies(const CountedRef<Dispatcher>& node);

    // The "loc " chunk of continent `index`; the header keys come from the current configuration.
    void read(Stream& stream, int index);
    void write(Stream& stream) const;

    int index() const { return m_index; }
    const NarrowString& id() const { return m_id; }
    Point arrival() const { return {m_x0, m_y0}; }
    const NarrowString& enemyIconName() const { return m_enemyIcon; }
    const NarrowString& mapIconName() const { return m_mapIcon; }
    const NarrowString& stdDef() const { return m_stdDef; }
    const NarrowString& castleDef() const { return m_castleDef; }
    const LegendList& legends() const { return m_legends; }
    const std::vector<Point>& stops() const { return m_stops; }
    const CountedRef<MapGrid>& grid() const { return m_grid; }
    // The population parameters and chest rewards of "BonusDef"; the defaults when it has none.
    const BonusDef& bonusDef() const { return m_bonusDef; }
    BonusDef& bonusDef() { return m_bonusDef; }
    void setGrid(const CountedRef<MapGrid>& grid);

    // The translated id.
    WideString displayName() const;
    CountedRef<RleSprite> enemyIcon() const;
    // The cell's terrain picture at the screen point.
    void drawCell(Point cell, Point screen) const;
    // 0..127: the cell's kind without its unexplored bit; cells outside the grid are kind 0.
    int terrainKind(Point cell) const;
    TerrainKind terrainFlags(Point cell) const;

    int objectCount() const { return int(m_objects.size()); }
    CountedRef<MapObj> object(int i) const { return m_objects[size_t(i)]; }
    // The first object in list order standing on the cell, or null.
    CountedRef<MapObj> objectAt(Point cell) const;
    CountedRef<MapObj> findObject(const NarrowString& id) const;
    // Appends the object and records this continent's index in it.
    void addObject(const CountedRef<MapObj>& object);
    // Removes that very object from the objects list; the town and castle lists keep theirs.
    void removeObject(const MapObj* object);

    // The towns and castles among the objects.
    int townCount() const { return int(m_towns.size()); }
    CountedRef<MapObj> town(int i) const { return m_towns[size_t(i)]; }
    CountedRef<MapObj> findTown(const NarrowString& id) const;
    void addTown(const CountedRef<MapObj>& town);
    int castleCount() const { return int(m_castles.size()); }
    CountedRef<MapObj> castle(int i) const { return m_castles[size_t(i)]; }
    CountedRef<MapObj> findCastle(const NarrowString& id) const;
    void addCastle(const CountedRef<MapObj>& castle);

    // Every object's hook, in list order; an object may remove itself (or others) during its call.
    void activateObjects();
    // After a hero step. Stops after the first hook that opened another game form (a dialog or battle).
    void notifyHeroMoved();

    // A new army from an army-def string: a digit draws a squad from that legend, "?" from a legend
    // picked by weight.
    CountedRef<Army> makeArmy(const NarrowString& def) const;
    // A random entry of the legend (uniform).
    const Legend::Entry& randomLegendUnit(const Legend& legend) const;
    // A random free walkable neighbour of the cell, or the cell itself when there is none.
    Point randomFreeNeighbour(Point cell) const;
    // On the grid, Walk and not Slow, and no object on the cell.
    bool isFreeWalkable(Point cell) const;
    bool isStopPoint(Point cell) const;

private:
    NarrowString sourceName() const;
    void loadTerrain(const CountedRef<Dispatcher>& node);
    void loadBlock(LocationBlock block, const CountedRef<Dispatcher>& node);
    void loadMisc(const CountedRef<Dispatcher>& node);
    void loadStops(const CountedRef<Dispatcher>& node);
    void readBody(ChunkStream& chunk, std::uint32_t objectCount);
    void readSubChunks(ChunkStream& chunk);
    void removeTransientObjects();
    bool hasTransientObject() const;
    template <typename Hook> void walkObjects(Hook hook);

    int m_index = 0;
    NarrowString m_id;
    int m_x0 = 0;
    int m_y0 = 0;
    NarrowString m_enemyIcon;
    NarrowString m_mapIcon;
    CountedRef<MapGrid> m_grid;
    std::vector<CountedRef<MapObj>> m_objects;
    std::vector<CountedRef<MapObj>> m_towns;
    std::vector<CountedRef<MapObj>> m_castles;
    BonusDef m_bonusDef;
    LegendList m_legends;
    NarrowString m_stdDef;
    NarrowString m_castleDef;
    std::vector<Point> m_stops;
};

// The "LOCS" chunk: every continent of the world in index order.
void writeLocations(Stream& stream);
// A new list of continents from the "LOCS" chunk; the caller puts it in place of the world once the
// whole saved game has been read.
LocationList readLocations(Stream& stream);
