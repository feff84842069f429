// The tactics map table and its loader.
#include "game/combat/TacticsMap.h"

#include <algorithm>
#include <map>

#include "engine/core/Dispatcher.h"
#include "engine/core/FatalError.h"
#include "game/combat/Scaling.h"
#include "game/combat/TacticsGrid.h"
#include "game/world/ParamSource.h"

namespace {

// The table is built on the first call, so it does not depend on the order in which static objects
// of other files are built.
std::map<int, TacticsTile>& tiles() {
    static std::map<int, TacticsTile> table;
    return table;
}

[[noreturn]] void invalidValue(int value) {
    fatalError("Invalid value <%d> for Tactics Map", value);
}

// A siege cell is written into the 6 x 5 grid: one outside it would land past the grid's bytes.
void checkSiegeCell(const Dispatcher& child) {
    int column = 0, row = 0;
    // The position is checked only when both values can be read; a tile with just one of them
    // passes unchecked.
    if (!readOptionalInt(&child, "CX", column) || !readOptionalInt(&child, "CY", row))
        return;
    if (column < 0 || column >= TacticsGrid::kColumns)
        invalidValue(column);
    if (row < 0 || row >= TacticsGrid::kRows)
        invalidValue(row);
}

TacticsTile readTile(const Dispatcher& child, const NarrowString& name) {
    TacticsTile tile;
    ConfigValue* image = Dispatcher::findValue(&child, "Img");
    if (!image || !image->getString(tile.image))
        fatalError("Not found 'Img' variable in TacticsMap item %s", name.c_str());
    int free = 0;
    tile.free = readOptionalInt(&child, "Free", free) && free != 0;
    return tile;
}

} // namespace

namespace TacticsMap {

void loadTiles() {
    // Without this a second load would stop at the duplicate check, since the ids of the first are
    // still in the table.
    clear();
    CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), "TacticsMap");
    if (!node)
        fatalError("Not found 'TacticsMap' in Root dispatcher");
    for (const NarrowString& name : node->childNames()) {
        CountedRef<ConfigObject> object = node->findChild(name);
        const Dispatcher* child = object->asDispatcher();
        // An entry that is not a node of its own is skipped before its name is read as an id.
        if (!child)
            continue;
        int id = tileId(name);
        // The grid holds a tile id in a byte.
        if (id < 0 || id > 255)
            invalidValue(id);
        // Different names can give one id: "3", "03" and "3a" all give 3, and names without
        // leading digits all give 0.
        if (tiles().count(id))
            fatalError("Duplicate id=%d in TacticsMap", id);
        TacticsTile tile = readTile(*child, name);
        checkSiegeCell(*child);
        tiles()[id] = std::move(tile);
    }
}

void clear() {
    tiles().clear();
}

// The reference points into the table, so it holds only until the next clear or loadTiles.
const TacticsTile& tile(int id) {
    auto it = tiles().find(id);
    if (it == tiles().end())
        invalidValue(id);
    return it->second;
}

int tileId(const NarrowString& name) {
    std::int64_t id = 0;
    // The cap, one above INT_MAX, keeps id * 10 within 64 bits however long the name is;
    // saturateInt then brings it down to INT_MAX. "12ab" gives 12, and "-5" gives 0 because the
    // minus sign ends the scan.
    for (size_t i = 0; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        id = std::min<std::int64_t>(id * 10 + (name[i] - '0'), std::int64_t(INT_MAX) + 1);
    return saturateInt(id);
}

} // namespace TacticsMap
