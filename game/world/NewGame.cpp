// The new-game set-up, step by step.
#include "game/world/NewGame.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/core/Strings.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TimeSystem.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"

namespace {

constexpr int kDefaultDaysAllowed = 600;
// The spell teacher of the first continent has nothing to teach a hero who casts from the start.
constexpr const char* kSpellTeacher = "Velmora";
constexpr const char* kRandomMapSource = "OVMRG";

void removeSpellTeacher() {
    CountedRef<Location> first = World::instance().location(0);
    if (!first)
        return;
    if (CountedRef<MapObj> teacher = first->findObject(kSpellTeacher))
        first->removeObject(teacher.get());
}

// The random-map folder's values stay merged in the root; its files are no longer needed.
void dropRandomMapFolder() {
    removeResourceSource("", kRandomMapSource);
    deleteFile(appFolder() + u"OVMRG\\map.ini");
}

} // namespace

int daysAllowed(int difficulty) {
    int days = 0;
    ConfigValue* value =
        Dispatcher::findValue(rootDispatcher(), formatString("HardLevels.%d.Days", difficulty));
    return value && value->getInt(days) ? days : kDefaultDaysAllowed;
}

void startNewGame() {
    // The new game gets a file of its own at its first save.
    resetSaveName();
    World::instance().load();
    MainHero& hero = MainHero::instance();
    TimeSystem& time = TimeSystem::instance();
    time.setDaysLeft(daysAllowed(hero.difficulty()));
    time.loadRules();
    hero.initFromClass();
    VillainRegistry& villains = VillainRegistry::instance();
    villains.loadDefinitions();
    villains.distribute();
    SpellSystem::instance().distributeTownSpells();
    if (hero.canUseSpells())
        removeSpellTeacher();
    dropRandomMapFolder();
}
