// What the seven adventure spells do when the hero casts them on the map.
#include "engine/core/LanguageTable.h"
#include "game/world/BridgeBuildingForm.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/SpellKinds.h"
#include "game/world/TextFormat.h"
#include "game/world/TimeSystem.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "game/world/WorldSeams.h"

namespace {

// Carries out the adventure spells on the map. A spell that has its effect within the call returns
// true; one that only opens a form or list for a further choice, or that cannot be applied,
// returns false.
void showNotice(const char* key) {
    openMessageBox<InfoBox>(translate(key), "OK", "");
}

} // namespace

bool BridgeSpell::cast() {
    openBridgeBuilding();
    return false;
}

bool TimeStopSpell::cast() {
    // The gain is a product: a value of 10 with a spell power of 3 adds 30.
    TimeSystem::instance().addTimeStop(value() * MainHero::instance().spellPower());
    postUpdateTimeInfo();
    return true;
}

bool FindVillainSpell::cast() {
    const int contract = MainHero::instance().contract();
    // A negative contract means that no villain is selected; it must not reach the registry, whose
    // result is used at once.
    if (contract < 0) {
        showNotice("Villain not selected");
        return false;
    }
    VillainRegistry::instance().find(contract)->setLocated(true);
    openContractInfo();
    return true;
}

bool TownGateSpell::cast() {
    openTownGateList();
    return false;
}

bool CastleGateSpell::cast() {
    openCastleGateList();
    return false;
}

bool InstantArmySpell::cast() {
    MainHero& hero = MainHero::instance();
    const NarrowString unit = hero.instantArmyUnit();
    const CountedRef<Army>& army = hero.army();
    // Must come before the merge, because adding a new unit to a full army is a fatal error.
    if (!army->canTake(unit)) {
        showNotice("There are no open slots for this army type!");
        return false;
    }
    const int count = hero.instantArmySize();
    army->merge(makeRef<Squad>(count, findDefUnit(unit)));
    // Looked up again because the merge may have enlarged a squad already there, and it is the
    // whole squad that has to be under control. When it is not, the units have joined all the
    // same, so the cast still succeeds and the warning takes the place of the box.
    if (army->findByUnit(unit)->isOutOfControl()) {
        hero.warnOutOfControl();
        return true;
    }
    WideString text = translate("<UNITS> have joined to your army.");
    replacePlaceholder(text, u"<UNITS>", armySizeText(count, unit));
    openMessageBox<InfoBox>(text, "OK", "");
    return true;
}

bool RaiseControlSpell::cast() {
    MainHero& hero = MainHero::instance();
    hero.raiseControl(m_value * hero.spellPower());
    return true;
}
