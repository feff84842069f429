// Filling a continent from its configuration node: header keys, legends, terrain and object blocks.
#include "game/world/Location.h"

#include <algorithm>

#include "engine/core/FatalError.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "game/world/MapGrid.h"

namespace {

// Also bounds the resize in loadEnemies to 100 slots. An army-def digit reaches only legends 0 to
// 9; higher ones are drawn through "?".
constexpr int kMaxLegendNumber = 99;

// Null for a missing child and for one that is a plain value, so callers cannot tell the two
// apart.
CountedRef<Dispatcher> childNode(const CountedRef<ConfigObject>& child) {
    return child ? child->asDispatcher() : nullptr;
}

// A legend's number from its name as atoi reads it (sign and leading digits; no number reads as 0),
// held to just past the largest number so that long names cannot overflow.
int legendNumber(const NarrowString& name) {
    size_t i = 0;
    bool negative = false;
    // The comparison reads the sign and the increment steps past it, so a "+" is consumed as well
    // and leaves the number positive.
    if (i < name.size() && (name[i] == '-' || name[i] == '+'))
        negative = name[i++] == '-';
    int value = 0;
    // "12x" stops at the x and gives 12. "250" goes 2, 25, then 250 held to 100, which loadEnemies
    // refuses as above 99.
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        value = std::min(value * 10 + (name[i] - '0'), kMaxLegendNumber + 1);
    // "-5" gives -5 and is refused by the caller, while "-0" gives 0 and passes as legend 0.
    return negative ? -value : value;
}

struct MiscType {
    const char* name;
    LocationBlock block;
};

// Holds the bare "Type" values; locationBlockName gives the same types with "Misc." in front and
// serves only for messages here.
constexpr MiscType kMiscTypes[] = {{"WarriorsSource", LocationBlock::WarriorsSource},
                                   {"KingsCastle", LocationBlock::KingsCastle},
                                   {"TeachSpells", LocationBlock::TeachSpells}};

} // namespace

// Index and id are set before anything else because error messages name the continent through
// sourceName(). In a new game and in a loaded one alike this runs before m_grid is filled, so the
// loaders of "BonusDef" and "Signs" cannot ask for terrain.
void Location::loadHeader(int index, const NarrowString& id, const CountedRef<Dispatcher>& node) {
    m_index = index;
    m_id = id;
    // The "loc " record holds no more; refused here rather than at the first save.
    if (m_id.size() > kLocationIdLength)
        fatalError("Too long location id=%s", m_id.c_str());
    // For a saved game these two values last only until a "Pos0" sub-chunk replaces them.
    requireInt(node, "X0", m_x0);
    requireInt(node, "Y0", m_y0);
    requireString(node, "EnemyIcon", m_enemyIcon);
    requireString(node, "MapIcon", m_mapIcon);
    // Without "Enemies" the legend list stays empty, and makeArmy then refuses every def that is
    // not empty.
    if (node->findChild("Enemies"))
        loadEnemies(requireChild(node, "Enemies"));
    if (node->findChild("BonusDef"))
        loadBlock(LocationBlock::BonusDef, requireChild(node, "BonusDef"));
    if (node->findChild("Signs"))
        loadBlock(LocationBlock::Signs, requireChild(node, "Signs"));
}

void Location::loadEnemies(const CountedRef<Dispatcher>& node) {
    // The duplicate test below takes a filled slot as a repeated number, so legends left from an
    // earlier load would be reported as duplicates.
    m_legends.clear();
    requireString(node, "StdDef", m_stdDef);
    requireString(node, "CastleDef", m_castleDef);
    forEachChild(requireChild(node, "Legends"),
                 [&](const NarrowString& name, const CountedRef<ConfigObject>& child) {
                     // A name without leading digits reads as 0, so it takes the place of legend 0
                     // and collides with a child named "0".
                     int n = legendNumber(name);
                     if (n < 0 || n > kMaxLegendNumber)
                         dispatcherUsageError(sourceName(), "invalid or duplicated Legend number");
                     // Names come in byte-wise order, so "10" is met before "2": the list grows to
                     // 11 slots with 2 to 9 still null, and the later children fill them. Gaps can
                     // therefore be checked only after the walk.
                     if (size_t(n) >= m_legends.size())
                         m_legends.resize(size_t(n) + 1);
                     // Different names can give the same number, as "1" and "01" do.
                     if (m_legends[size_t(n)])
                         dispatcherUsageError(sourceName(), "invalid or duplicated Legend number");
                     m_legends[size_t(n)] = makeRef<Legend>();
                     m_legends[size_t(n)]->load(*this, childNode(child));
                 });
    // A def digit may name any legend below the count: the numbers run from 0 without a gap.
    for (const CountedRef<Legend>& legend : m_legends)
        if (!legend)
            dispatcherUsageError(sourceName(), "invalid or duplicated Legend number");
}

// The terrain comes before the object blocks, since isFreeWalkable and the other terrain queries
// need m_grid. The blocks add to one object list, so a loader that looks for a free cell sees what
// the earlier blocks placed.
void Location::loadContents(int index, const NarrowString& id, const CountedRef<Dispatcher>& node) {
    loadHeader(index, id, node);
    loadTerrain(node);
    for (LocationBlock block : {LocationBlock::Towns, LocationBlock::Castles, LocationBlock::Armies})
        if (node->findChild(locationBlockName(block)))
            loadBlock(block, requireChild(node, locationBlockName(block)));
    if (node->findChild("BonusDef"))
        loadBlock(LocationBlock::Bonuses, requireChild(node, "Bonuses"));
    if (node->findChild("Misc"))
        loadMisc(requireChild(node, "Misc"));
    loadStops(node);
}

void Location::loadTerrain(const CountedRef<Dispatcher>& node) {
    NarrowString file = m_id + ".ovmap";
    // "Map" replaces the whole file name, extension included. Without it, a continent with the id
    // "North" reads "Terr\North.ovmap".
    if (node->findChild("Map"))
        requireString(node, "Map", file);
    NarrowString path = "Terr\\" + file;
    ReadBuffer buffer = readWholeStream(openResource(path));
    m_grid = makeRef<MapGrid>();
    m_grid->loadBlob(buffer, path);
    // Every cell starts unexplored, whatever the file held.
    m_grid->hideAll();
}

// A block without a loader would drop its objects: only an empty one may stand without.
void Location::loadBlock(LocationBlock block, const CountedRef<Dispatcher>& node) {
    LocationBlockLoader loader = locationBlockLoader(block);
    if (loader)
        loader(*this, node);
    else if (node->childCount() != 0)
        fatalError("Unsupported block <%s> in %s", locationBlockName(block), sourceName().c_str());
}

void Location::loadMisc(const CountedRef<Dispatcher>& node) {
    forEachChild(node, [&](const NarrowString& id, const CountedRef<ConfigObject>& object) {
        CountedRef<Dispatcher> child = childNode(object);
        NarrowString type;
        Point cell;
        requireString(child, "Type", type);
        requireInt(child, "X", cell.x);
        requireInt(child, "Y", cell.y);
        // Stays null unless "Type" equals a table name exactly, upper and lower case included.
        const MiscType* known = nullptr;
        for (const MiscType& misc : kMiscTypes)
            if (type == misc.name)
                known = &misc;
        if (!known)
            fatalError("Unknown Map Object Type: %s", type.c_str());
        // Stricter than loadBlock: each child here is an object in itself, so a type without a
        // loader is fatal as soon as one child uses it.
        MiscObjectLoader loader = miscObjectLoader(known->block);
        if (!loader)
            fatalError("Unsupported block <%s> in %s", locationBlockName(known->block), sourceName().c_str());
        loader(*this, id, child, cell);
    });
}

void Location::loadStops(const CountedRef<Dispatcher>& node) {
    // Cleared before the test for "Stops", so a configuration without that node leaves no stops
    // behind.
    m_stops.clear();
    if (!node->findChild("Stops"))
        return;
    // The children's names serve only for the order: the stops are listed, and later saved, in
    // name order.
    forEachChild(requireChild(node, "Stops"),
                 [&](const NarrowString&, const CountedRef<ConfigObject>& object) {
                     CountedRef<Dispatcher> child = childNode(object);
                     Point stop;
                     requireInt(child, "X", stop.x);
                     requireInt(child, "Y", stop.y);
                     m_stops.push_back(stop);
                 });
}
