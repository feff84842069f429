// The castle gate's list.
#include "game/world/CastleGateList.h"

#include "engine/core/LanguageTable.h"
#include "game/world/CastleObj.h"
#include "game/world/Location.h"
#include "game/world/World.h"

void CastleGateList::collectItems(const Location& continent, std::vector<GateListItem>& items) const {
    for (int i = 0; i < continent.castleCount(); ++i) {
        CountedRef<CastleObj> castle = castleAt(continent, i);
        if (castle && castle->isVisited())
            items.push_back({castle->id(), castle->nameText() + u" (" + castle->garrisonText() + u")"});
    }
}

void CastleGateList::teleport(const NarrowString& id) {
    const World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        CountedRef<MapObj> castle = world.location(i)->findCastle(id);
        if (!castle)
            continue;
        // The gate: the cell below the castle's anchor row, outside its walls; a castle on the bottom
        // row has none on the map.
        if (travel(i, {castle->x(), castle->y() - 1}))
            return;
    }
}

WideString CastleGateList::headerText() const {
    return translate("Castles List");
}
