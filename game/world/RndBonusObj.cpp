// The treasure chest and its registration node.
#include "game/world/RndBonusObj.h"

#include "engine/graphics/ImageCache.h"
#include "game/world/Location.h"
#include "game/world/RandomBonus.h"

namespace {

// One static factory makes chests under the name "RndBonus". A visit passes the chest itself to
// giveRandomBonus, and draw goes through the free drawTreasure, which other code can call without
// a chest.
class RndBonusObjFactory : public MapObjFactory {
public:
    RndBonusObjFactory() : MapObjFactory("RndBonus") {}
    CountedRef<MapObj> create() const override { return makeRef<RndBonusObj>(); }
};

const RndBonusObjFactory s_factory;

} // namespace

const MapObjFactory& RndBonusObj::factory() const {
    return s_factory;
}

bool RndBonusObj::visit() {
    // A chest without a continent has no bonus definition, so the visit gives nothing.
    if (CountedRef<Location> continent = location())
        giveRandomBonus(continent->bonusDef(), *this);
    return false;
}

void RndBonusObj::draw(Point screen) {
    drawTreasure(screen);
}

void drawTreasure(Point screen) {
    getImage("Img\\treasure")->draw(screen, kDrawNormal);
}
