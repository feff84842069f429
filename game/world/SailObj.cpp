// The hero's boat: boarding, its picture and its record.
#include "game/world/SailObj.h"

#include "engine/graphics/ImageCache.h"
#include "engine/gui/Widget.h"
#include "game/world/MainHero.h"
#include "game/world/SaveErrors.h"
#include "game/world/SavedGame.h"

namespace {

// Lets the hero board a boat and keeps that boat across saves. Who owns the boat is stored only in
// the hero: save compares the hero's boat with this one, and load hands the boat back to the hero.
class SailObjFactory : public MapObjFactory {
public:
    SailObjFactory() : MapObjFactory("Sail") {}
    CountedRef<MapObj> create() const override { return makeRef<SailObj>(); }
};

const SailObjFactory s_factory;

} // namespace

void SailObj::save(Stream& stream) {
    MapObj::save(stream);
    const std::uint8_t heroBoat = MainHero::instance().boat().get() == this ? 1 : 0;
    stream.write(&heroBoat, 1);
}

void SailObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    std::uint8_t heroBoat = 0;
    stream.read(&heroBoat, 1);
    if (heroBoat > 1)
        failCorruptSave(stream, "Invalid boat flag");
    // During a load this is the new hero, not the one in play, who must stay unchanged if the load
    // fails.
    if (heroBoat)
        heroUnderLoad().setBoat(this);
}

const MapObjFactory& SailObj::factory() const {
    return s_factory;
}

bool SailObj::visit() {
    MainHero& hero = MainHero::instance();
    hero.setPosition(position());
    hero.setTravelMode(TravelMode::Water);
    requestRedraw();
    return true;
}

void SailObj::draw(Point screen) {
    // The test is the hero's travel mode, not which boat this is, so no boat is drawn while he is
    // at sea.
    if (MainHero::instance().travelMode() != TravelMode::Water)
        getImage("Img\\Main\\sail.Layer 1")->draw(screen, kDrawNormal);
}
