// The game-data start-up, step by step.
#include "game/shell/GameData.h"

#include "engine/core/ConfigParser.h"
#include "engine/core/Random.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ScreenMode.h"
#include "game/combat/CombatSys.h"
#include "game/combat/TacticsMap.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"

namespace {

void loadGameFonts() {
    registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
    registerFont("Small", "Fonts\\small.fnm", FontRole::Other);
    loadFonts();
}

// The text is read whole, parsed, and freed again once the tree holds it.
void readMainConfiguration(Dispatcher& root) {
    ReadBuffer text = readWholeStream(openResource("ov.ini"));
    parseConfig(&root, text);
}

// Only an "Animation" setting of exactly "OFF" stops them; a missing one is not added to the settings.
void applyAnimationSetting() {
    if (hasSetting("Animation") && getSetting("Animation", NarrowString()) == "OFF")
        setAnimationsEnabled(false);
}

// The systems that ov.ini fills, in this order, each reading what the ones before built: the units and
// morale groups, the spell system and the spell each town sells, the terrain table, the tactics map
// tiles, the combat parameters. The other loaders join the list here, in their places, as their
// systems and their parts of ov.ini are built.
void loadConfiguredSystems() {
    loadArmyDefs();
    SpellSystem::instance().load();
    SpellSystem::instance().distributeTownSpells();
    TerrainTable::instance().load();
    TacticsMap::loadTiles();
    CombatSys::instance().load();
}

} // namespace

void loadGameData() {
    readFlipScreenSetting();
    RootDispatcher& root = createRootDispatcher();
    seedRandom();
    loadGameFonts();
    readMainConfiguration(root);
    applyAnimationSetting();
    loadAnimations();
    loadConfiguredSystems();
}
