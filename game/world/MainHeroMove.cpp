// The hero on the adventure map: a step and what it visits, travel between continents, flying and
// landing, the boat, and the hidden sceptre.
#include "game/world/MainHero.h"

#include "engine/core/FatalError.h"
#include "engine/core/Random.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Widget.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/SailObj.h"
#include "game/world/TerrainTable.h"
#include "game/world/TimeSystem.h"
#include "game/world/World.h"

namespace {

constexpr int kSceptreTries = 1000;

} // namespace

CountedRef<Location> MainHero::location() const {
    return World::instance().location(m_continent);
}

void MainHero::setPosition(Point cell) {
    m_position = cell;
    CountedRef<Location> here = location();
    if (here && here->grid())
        here->grid()->revealAround(cell);
}

void MainHero::moveToContinent(int index, Point cell) {
    m_continent = index;
    setPosition(cell);
}

void MainHero::moveTo(Point target) {
    // The continent and the visited object are held across the visit and the hooks: either may
    // drop the last other reference to them (a visited treasure takes itself off the map).
    CountedRef<Location> here = location();
    if (!here)
        return;
    const bool wait = target == m_position;
    if (!wait) {
        if (target.x != m_position.x)
            m_facingLeft = target.x < m_position.x;
        selectAnimation();
        if (m_travelMode != TravelMode::Fly) {
            CountedRef<MapObj> visited = here->objectAt(target);
            if (visited && visited->visit())
                return;
        }
        if (!enterTerrain(*here, target))
            return;
    }
    setPosition(target);
    if (m_travelMode == TravelMode::Water && m_boat)
        m_boat->setPosition(target);
    m_justMoved = true;
    const bool slow = isOnFoot() && (here->terrainFlags(target).flags & kTerrainSlow) != 0;
    GuiManager* gui = guiManager();
    const Screen* screen = gui ? gui->activeScreen() : nullptr;
    here->notifyHeroMoved();
    requestRedraw();
    // A hook that switched the screen (a battle) keeps the step's time for the adventure screen's
    // next tick: a week's pay must not take squads out of a running battle.
    if (gui && gui->activeScreen() != screen)
        m_pendingStep = {true, slow};
    else
        runStepTime(slow);
}

// Whether the travel mode may enter the cell's terrain; at sea a shore cell without water puts the
// hero ashore, leaving the boat behind.
bool MainHero::enterTerrain(const Location& here, Point target) {
    const int flags = here.terrainFlags(target).flags;
    switch (m_travelMode) {
    case TravelMode::Land:
        return (flags & kTerrainWalk) != 0;
    case TravelMode::Water:
        if (flags & kTerrainSwim)
            return true;
        if (!(flags & kTerrainWalk))
            return false;
        setTravelMode(TravelMode::Land);
        return true;
    case TravelMode::Fly:
        return true;
    }
    return false;
}

void MainHero::travelToContinent(int index) {
    CountedRef<Location> destination = World::instance().location(index);
    if (index == m_continent || !destination)
        return;
    const Point arrival = destination->arrival();
    if (m_boat) {
        // The boat comes from wherever it lies, which need not be the hero's continent.
        CountedRef<MapObj> boat = m_boat;
        if (CountedRef<Location> from = boat->location())
            from->removeObject(boat.get());
        destination->addObject(boat);
        boat->setPosition(arrival);
    }
    moveToContinent(index, arrival);
    TimeSystem::instance().endWeekNow();
}

void MainHero::setTravelMode(TravelMode mode) {
    m_travelMode = mode;
    selectAnimation();
}

void MainHero::leaveBoat() {
    if (m_travelMode == TravelMode::Water)
        setTravelMode(TravelMode::Land);
}

bool MainHero::canFly() const {
    if (m_travelMode != TravelMode::Land)
        return false;
    for (int i = 0; i < Army::kSlots; ++i) {
        CountedRef<Squad> squad = m_army->squad(i);
        if (squad && (!squad->unit().hasFlag(kUnitFly) || squad->unit().sl < 4))
            return false;
    }
    return true;
}

bool MainHero::canLand() const {
    CountedRef<Location> here = location();
    return m_travelMode == TravelMode::Fly && here && here->isFreeWalkable(m_position);
}

void MainHero::fly() {
    if (canFly())
        setTravelMode(TravelMode::Fly);
}

void MainHero::land() {
    if (canLand())
        setTravelMode(TravelMode::Land);
}

void MainHero::createBoat(Point cell) {
    CountedRef<Location> here = location();
    if (!here)
        return;
    CountedRef<SailObj> boat = makeRef<SailObj>();
    boat->setPosition(cell);
    here->addObject(boat);
    m_boat = boat;
}

void MainHero::removeBoat() {
    CountedRef<MapObj> boat = m_boat;
    m_boat.reset();
    if (!boat)
        return;
    if (CountedRef<Location> lying = boat->location())
        lying->removeObject(boat.get());
}

void MainHero::checkContinentCount() const {
    // The saved game keeps 16 bits of the known and the revealed continents.
    const World& world = World::instance();
    if (world.count() > kHeroContinentBits) {
        NarrowString name;
        world.location(kHeroContinentBits)->name(name);
        cantGetValueError(name, "Index");
    }
}

void MainHero::placeSceptre() {
    const World& world = World::instance();
    for (int tries = 0; tries < kSceptreTries; ++tries) {
        const int continent = randomInt(world.count());
        const Size size = MapGrid::size();
        const int y = randomInt(size.h);
        const int x = randomInt(size.w);
        CountedRef<Location> candidate = world.location(continent);
        if (candidate && candidate->isFreeWalkable({x, y})) {
            m_sceptreContinent = continent;
            m_sceptreCell = {x, y};
            return;
        }
    }
    fatalError("Cant locate Sceptre position");
}

void MainHero::runStepTime(bool slow) {
    m_pendingStep = {};
    m_stepSlow = slow;
    TimeSystem::instance().onHeroStep();
}
