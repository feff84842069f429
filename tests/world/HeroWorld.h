// Test helper: the fixture roster, a small terrain table and classes of the tests' own, with a world of
// continents built cell by cell; every test leaves the hero, the world and the tables empty.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/TimeSystem.h"
#include "game/world/World.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/ConfigText.h"

// Kind 0 water, 3 grass, 4 marsh (walk, slow), 5 forest (no flags).
enum HeroTestTerrain { kWater = 0, kGrass = 3, kMarsh = 4, kForest = 5 };

inline const char* const kHeroTestTerrains = "Terrains {\n"
                                             "  0 { Swim = 1 Bridge = 1 }\n"
                                             "  3 { Walk = 1 }\n"
                                             "  4 { Walk = 1 Slow = 1 }\n"
                                             "  5 { }\n"
                                             "}\n";

// Two classes: one with four ranks that give and keep things, one without Level0.
inline const char* const kHeroTestClasses = R"(
StartHero {
    X0 = 12 Y0 = 7 BoatRent = 300
    Warden {
        Gold = 900 CanUseSpell = 1 Army = "Peasants:20,Archers:3"
        Level0 { Title = "Squire" Leadership = 100 Commission = 1000 Spell_Power = 1 Max_Spells = 2
                 Villains = 2 InstantArmy = "Peasants" }
        Level1 { Title = "Warden" Leadership = 50 Commission = 500 Max_Spells = 1 }
        Level2 { Leadership = 10 Villains = 3 Spell_Power = 2 InstantArmy = "Archers" }
        Level3 { Title = "Lord" }
    }
    Nameless { Gold = 5 Level1 { Title = "Nobody" } }
    Nameless2 { Level0 { Title = "Nobody" } }
}
Rules { StepsPerDay = 4 DaysPerWeek = 5 }
)";

// A world of `continents` continents all of terrain `kind`, with their arrival cells at (1, 1), named
// "Land0", "Land1", ... or by `ids`.
inline void buildHeroWorld(int continents, int kind, const char* const* ids = nullptr) {
    LocationList list;
    for (int i = 0; i < continents; ++i) {
        CountedRef<Location> location = makeRef<Location>();
        location->loadHeader(i, ids ? NarrowString(ids[i]) : "Land" + std::to_string(i),
                             parsedConfig("X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\""));
        CountedRef<MapGrid> grid = makeRef<MapGrid>();
        for (int y = 0; y < kMapSide; ++y)
            for (int x = 0; x < kMapSide; ++x)
                grid->setTerrain({x, y}, kind);
        location->setGrid(grid);
        list.push_back(location);
    }
    World::instance().assign(std::move(list));
}

// The days of a test's game: two days into a week of five.
constexpr int kHeroTestDays = 102;

// The roster, the terrains, the classes, the rules and `more` as the root configuration, the
// terrain table, a world and the time of a new game.
inline void loadHeroData(const std::string& more = {}, int continents = 1, int kind = kGrass) {
    loadArmyTexts({fileText(armyFixtures() / "roster.ini"), kHeroTestTerrains, kHeroTestClasses, more});
    TerrainTable::instance().load();
    buildHeroWorld(continents, kind);
    TimeSystem::instance() = TimeSystem();
    TimeSystem::instance().setDaysLeft(kHeroTestDays);
    TimeSystem::instance().loadRules();
}

// Everything loadHeroData and a game with the hero left behind.
inline void clearHeroData() {
    MainHero::instance() = MainHero();
    TimeSystem::instance() = TimeSystem();
    World::instance().clear();
    TerrainTable::instance().reset();
    clearArmyDefs();
    releaseRootDispatcher();
    resetAnimations();
    setLeadershipProvider(nullptr);
    setUnitOfWeekProvider(nullptr);
}

inline Location& heroContinent(int i) {
    return *World::instance().location(i);
}

inline MainHero& newHero(const char* classId = "Warden") {
    MainHero& hero = MainHero::instance();
    hero.setClassName(classId);
    hero.initFromClass();
    return hero;
}

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override { load(); }
    void TearDown() override {
        clearHeroData();
        resetLanguageTable();
    }

    static void load(const std::string& more = {}, int continents = 1, int kind = kGrass) {
        loadHeroData(more, continents, kind);
    }
    static Location& continent(int i) { return heroContinent(i); }
    static void setCell(int continentIndex, Point cell, int kind) {
        continent(continentIndex).grid()->setTerrain(cell, kind);
    }
};
