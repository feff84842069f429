// Recruitment dwellings: their record, the weekly refill, their place on the grid and "Misc" entries.
#include "game/world/RecruitDwelling.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/RecruitScreen.h"
#include "game/world/SaveChunk.h"
#include "game/world/SaveErrors.h"
#include "game/world/StreamStrings.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"

namespace {

// Keeps a dwelling as a unit id and a stock on top of the common map object; the unit's figures
// are looked up in the unit table whenever they are needed, so they are not part of the save. A
// dwelling is created by the factory "Recr" and then filled by load(), or built from a "Misc"
// entry by loadDwelling(). Visiting only opens the recruit screen.
class RecruitDwellingFactory : public MapObjFactory {
public:
    RecruitDwellingFactory() : MapObjFactory("Recr") {}
    CountedRef<MapObj> create() const override { return makeRef<RecruitDwelling>(); }
};

const RecruitDwellingFactory s_factory;

bool onGrid(Point cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < kMapSide && cell.y < kMapSide;
}

// A "Misc" entry of type "WarriorsSource": a dwelling of its "Units" at its cell.
void loadDwelling(Location& continent, const NarrowString&, const CountedRef<Dispatcher>& node, Point cell) {
    NarrowString unit;
    continent.requireString(node, "Units", unit);
    CountedRef<RecruitDwelling> dwelling = makeRef<RecruitDwelling>();
    dwelling->setPosition(cell);
    continent.addObject(dwelling);
    // Comes last because setUnit() reaches the terrain grid through the dwelling's continent and
    // cell.
    dwelling->setUnit(unit);
}

// The comma expression makes the registration call and yields true, so initialising this constant
// installs the loader at startup.
const bool s_loaderSet = (setMiscObjectLoader(LocationBlock::WarriorsSource, loadDwelling), true);

} // namespace

void RecruitDwelling::save(Stream& stream) {
    MapObj::save(stream);
    writeString(stream, m_unit);
    writeI32(stream, m_available);
}

void RecruitDwelling::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    m_unit = readString(stream);
    m_available = readI32(stream);
    // Called only for its check: an unknown id is fatal here and not at some later unit(). The
    // result is dropped.
    findDefUnit(m_unit);
    // A stock of 0 is valid.
    if (m_available < 0)
        failCorruptSave(stream, "Invalid stock of a dwelling");
}

const MapObjFactory& RecruitDwelling::factory() const {
    return s_factory;
}

const DefUnit& RecruitDwelling::unit() const {
    return findDefUnit(m_unit);
}

void RecruitDwelling::setUnit(const NarrowString& unitId) {
    // Looked up before any member changes, as an unknown id does not return.
    const DefUnit& def = findDefUnit(unitId);
    m_unit = unitId;
    // With no source, a negative terr, a cell off the grid or no continent, the terrain stays as
    // it is and the stock is still filled.
    if (def.source && def.source->terr >= 0 && onGrid(position()))
        if (CountedRef<Location> continent = location())
            continent->grid()->setTerrain(position(), def.source->terr);
    m_available = def.avail;
}

bool RecruitDwelling::visit() {
    showWarriorsScreen(this);
    return true;
}

void RecruitDwelling::onNewWeek() {
    // The stock is set, not added to: with an avail of 20 and 5 left, it becomes 20 in the unit's
    // week and stays 5 in another.
    if (m_unit == unitOfWeek())
        m_available = unit().avail;
}

WideString RecruitDwelling::displayName() const {
    const DefUnit& def = unit();
    return translate(def.source ? def.source->id : NarrowString()) + u": " + translate(def.id);
}

int recruitLimit(const MainHero& hero, const DefUnit& unit) {
    const int led = unit.controllable(hero.leadership() + hero.bonusLeadership());
    // If the hero can lead 30 and has 12, the limit is 18; if he already has 40, the difference of
    // -10 becomes 0.
    return std::max(0, led - hero.army()->unitCount(unit.id));
}
