// What the fuzz targets of the world's sections share: a small roster and terrain table, and a device
// root of the target's own with terrain files for its continents.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/MainHero.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"
#include "platform/DeviceRoot.h"

// Peasants and Archers of one source, water (0) and walkable grass (3).
inline const char* const kFuzzRosterAndTerrains =
    "Army {\n"
    " Sources {\n  Plains { Color = \"FFD9B86A\" }\n }\n"
    " Units {\n"
    "  Peasants { Index = 0 Source = \"Plains\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 Dmg2 = 1 "
    "Pay = 1 Cost = 10 }\n"
    "  Archers { Index = 1 Source = \"Plains\" SL = 2 MV = 1 Hit = 8 Dmg1 = 1 Dmg2 = 2 "
    "Pay = 8 Cost = 80 }\n"
    " }\n"
    "}\n"
    "Terrains {\n 0 { Swim = 1 }\n 3 { Walk = 1 }\n}\n";

// The temporary folder `name` as the device root, with "Terr\<id>.ovmap" of the grid's bytes for
// every id, found through the resource chain.
inline void setUpFuzzTerrains(const char* name, std::initializer_list<const char*> ids,
                              const std::string& grid) {
    const std::string root = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(root + "/Data/Terr");
    for (const char* id : ids)
        std::ofstream(root + "/Data/Terr/" + id + ".ovmap", std::ios::binary) << grid;
    platform::setDeviceRoot(root);
    setAppFolder(u"\\");
    resetResourceRegistry();
    addResourceSource("", "Data", SourceKind::Folder);
}

// What a world target's input leaves behind, put back: the hero, the continents, the terrain kinds,
// the roster, the animations and the configuration.
inline void resetFuzzWorld() {
    MainHero::instance() = MainHero();
    World::instance().clear();
    TerrainTable::instance().reset();
    clearArmyDefs();
    resetAnimations();
    releaseRootDispatcher();
}
