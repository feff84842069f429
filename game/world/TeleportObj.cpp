// The teleport, its save record and its registration node.
#include "game/world/TeleportObj.h"

#include "engine/graphics/ImageCache.h"
#include "engine/gui/Widget.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"

namespace {

// Sends the hero to a partner cell and keeps that cell in saved games. The link is only a pair of
// coordinates, not a reference to the other teleport. load checks them against the grid, since
// visit uses them without a check of its own.
class TeleportObjFactory : public MapObjFactory {
public:
    TeleportObjFactory() : MapObjFactory("Teleport") {}
    CountedRef<MapObj> create() const override { return makeRef<TeleportObj>(); }
};

const TeleportObjFactory s_factory;

// Valid coordinates run from 0 to kMapSide - 1.
bool insideGrid(int coordinate) {
    return coordinate >= 0 && coordinate < kMapSide;
}

} // namespace

void TeleportObj::save(Stream& stream) {
    MapObj::save(stream);
    // x goes before y, after the common record; load relies on this order.
    writeI32(stream, m_partner.x);
    writeI32(stream, m_partner.y);
}

void TeleportObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    m_partner.x = readI32(stream);
    m_partner.y = readI32(stream);
    // The hero is put there: a cell off the grid would leave him nowhere.
    if (!insideGrid(m_partner.x) || !insideGrid(m_partner.y))
        failCorruptSave(stream, "Teleport partner outside the map");
}

const MapObjFactory& TeleportObj::factory() const {
    return s_factory;
}

bool TeleportObj::visit() {
    MainHero& hero = MainHero::instance();
    hero.setTravelMode(TravelMode::Land);
    hero.setPosition(m_partner);
    requestRedraw();
    return true;
}

void TeleportObj::draw(Point screen) {
    drawMagicSite(screen);
}

void drawMagicSite(Point screen) {
    // The backslash is doubled because "\016" in a literal would be an octal escape for a single
    // control character.
    getImage("Terr\\016")->draw(screen, kDrawNormal);
}
