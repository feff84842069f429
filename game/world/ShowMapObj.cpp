// The continent map and its registration node.
#include "game/world/ShowMapObj.h"

#include "engine/core/LanguageTable.h"
#include "game/world/MainHero.h"
#include "game/world/MapCompleteBox.h"
#include "game/world/RndBonusObj.h"

namespace {

class ShowMapObjFactory : public MapObjFactory {
public:
    ShowMapObjFactory() : MapObjFactory("ShowMap") {}
    CountedRef<MapObj> create() const override { return makeRef<ShowMapObj>(); }
};

const ShowMapObjFactory s_factory;

} // namespace

const MapObjFactory& ShowMapObj::factory() const {
    return s_factory;
}

bool ShowMapObj::visit() {
    // Held for the call: leaving the map drops the continent's reference.
    CountedRef<ShowMapObj> self(this);
    MainHero& hero = MainHero::instance();
    hero.setContinentRevealed(hero.continent());
    openMessageBox<MapCompleteBox>(translate("Your map of this area is complete"), "OK", "Img\\Inv\\A5");
    removeFromMap();
    return false;
}

void ShowMapObj::draw(Point screen) {
    drawTreasure(screen);
}
