// The town gate's list.
#include "game/world/TownGateList.h"

#include "engine/core/LanguageTable.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TownMapObj.h"
#include "game/world/World.h"

// Offers the visited towns of a continent and, once one is chosen, sends the hero beside it. The
// id stored with each label is what teleport later receives. teleport goes through the continents
// in world order and passes a free cell to the base form's travel, which makes the journey and
// closes the list.
void TownGateList::collectItems(const Location& continent, std::vector<GateListItem>& items) const {
    for (int i = 0; i < continent.townCount(); ++i) {
        auto* town = dynamic_cast<TownMapObj*>(continent.town(i).get());
        if (town && town->isVisited())
            items.push_back(
                {town->id(), town->MapObj::nameText() + u" (" + translate(town->soldSpell()) + u")"});
    }
}

void TownGateList::teleport(const NarrowString& id) {
    const MainHero& hero = MainHero::instance();
    if (!hero.canUseSpells()) {
        showCantCastSpells();
        return;
    }
    if (hero.spells()->count(spellId()) <= 0)
        return;
    const World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        const Location& continent = *world.location(i);
        CountedRef<MapObj> town = continent.findTown(id);
        if (!town)
            continue;
        // The town's own cell when no cell beside it is free: no way in there.
        const Point target = continent.randomFreeNeighbour(town->position());
        // A blocked town or a refused journey does not end the search; the loop goes on to the
        // next continent.
        if (target != town->position() && travel(i, target))
            return;
    }
}

WideString TownGateList::headerText() const {
    return translate("Towns List");
}
