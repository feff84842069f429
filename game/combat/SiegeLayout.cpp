// The siege field's layout from the tactics map.
#include "game/combat/SiegeLayout.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/FatalError.h"
#include "game/combat/TacticsMap.h"
#include "game/world/ParamSource.h"

// Clears the field to 0, then lets each usable child of the node write its tile id on its own
// cell.
void placeSiegeObstacles(TacticsGrid& grid) {
    grid.fill(0);
    CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), "TacticsMap");
    if (!node)
        fatalError("Not found 'TacticsMap' in Root dispatcher");
    for (const NarrowString& name : node->childNames()) {
        const Dispatcher* child = node->findChild(name)->asDispatcher();
        Point cell;
        // The reads stop at the first that fails, so a cell with only one coordinate read never
        // reaches the grid.
        if (child && readOptionalInt(child, "CX", cell.x) && readOptionalInt(child, "CY", cell.y))
            grid.set(cell, TacticsMap::tileId(name));
    }
}
