// The gate spells' journey.
#include "game/world/GateTravel.h"

#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/World.h"

// Makes every check before the first change, so a refusal leaves boat, position and spells
// untouched; the spell is spent last, once the hero has been moved.
bool travelByGate(const NarrowString& spellId, int continent, Point cell) {
    MainHero& hero = MainHero::instance();
    if (hero.spells()->count(spellId) <= 0 || !World::instance().location(continent) ||
        !MapGrid::contains(cell))
        return false;
    hero.leaveBoat();
    hero.moveToContinent(continent, cell);
    hero.spells()->remove(spellId, 1);
    return true;
}
