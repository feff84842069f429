// Loading and letting go of the start-up's systems for the checks of ov.ini.
#include "tools/datacheck/StartupSystems.h"

#include "engine/core/ConfigParser.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "tools/datacheck/FatalCapture.h"

bool loadStartupSystems(const ReadBuffer& config) {
    ReadBuffer copy = config;
    return !captureFatal([&] {
        parseConfig(&createRootDispatcher(), copy);
        loadAnimations();
        loadArmyDefs();
        TerrainTable::instance().load();
        // Towns without a spell of their own draw one.
        SpellSystem::instance().load();
    });
}

void releaseStartupSystems() {
    VillainRegistry::instance().clear();
    MainHero::instance() = MainHero();
    World::instance().clear();
    SpellSystem::instance().clear();
    TerrainTable::instance().reset();
    clearArmyDefs();
    resetAnimations();
    releaseRootDispatcher();
}
