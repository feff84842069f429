// The king's castle: its kind, its "Misc" entries and its visit.
#include "game/world/KingsCastle.h"

#include "game/world/KingsCastleScreen.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"

namespace {

class KingsCastleFactory : public MapObjFactory {
public:
    KingsCastleFactory() : MapObjFactory("King", 0) {}
    CountedRef<MapObj> create() const override { return makeRef<KingsCastle>(); }
};

const KingsCastleFactory s_factory;

// A "Misc" entry of type "KingsCastle": the castle at its cell, named by the entry.
void loadKingsCastle(Location& continent, const NarrowString& id, const CountedRef<Dispatcher>&, Point cell) {
    CountedRef<KingsCastle> castle = makeRef<KingsCastle>();
    castle->setId(id);
    castle->setPosition(cell);
    continent.addObject(castle);
}

const bool s_loaderSet = (setMiscObjectLoader(LocationBlock::KingsCastle, loadKingsCastle), true);

} // namespace

const MapObjFactory& KingsCastle::factory() const {
    return s_factory;
}

bool KingsCastle::visit() {
    showCastleScreen(KingsCastleScreen::instance());
    return true;
}
