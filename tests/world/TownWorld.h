// Test helper: the town screen and the gate lists on the default data set's headless device (its
// forms, fonts, pictures, texts and main configuration), over a world of our own: grass continents
// named as the shipped ones, towns and castles put where a test wants them, and a plain map standing
// in for the adventure screen.
#pragma once

#include <string>

#include "engine/core/ConfigParser.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/TownMapObj.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"
#include "tests/world/ConfigText.h"
#include "tests/world/DeviceSceneSupport.h"
#include "tests/world/HeroWorld.h"

// Terrain kinds of the default data set: open water, grass, mountains (neither walked nor sailed).
constexpr int kWaterKind = 0;
constexpr int kGrassKind = 3;
constexpr int kMountainKind = 20;

class TownWorldTest : public DeviceSceneTest {
protected:
    void SetUp() override {
        DeviceSceneTest::SetUp();
        ReadBuffer config = readWholeStream(openResource("ov.ini"));
        parseConfig(&createRootDispatcher(), config);
        loadAnimations();
        loadArmyDefs();
        SpellSystem::instance().load();
        TerrainTable::instance().load();
        MainHero::instance() = MainHero();
        m_seams = worldSeams();
        worldSeams().adventureScreen = [] { return &map(); };
    }
    void TearDown() override {
        worldSeams() = m_seams;
        switchScreen(nullptr);
        MainHero::instance() = MainHero();
        World::instance().clear();
        VillainRegistry::instance().clear();
        SpellSystem::instance().clear();
        TerrainTable::instance().reset();
        clearArmyDefs();
        resetAnimations();
        releaseRootDispatcher();
        DeviceSceneTest::TearDown();
    }

    // A plain game form standing in for the adventure screen.
    static Screen& map() {
        static FunctionScreen screen([] {
            CountedRef<GameForm> form = makeRef<GameForm>();
            form->setBounds({0, 0, 320, 240});
            return CountedRef<Widget>(form.get());
        });
        return screen;
    }

    // `count` continents of one kind of terrain named as the shipped ones; the hero on the first.
    static void makeWorld(int count = 1, int kind = kGrassKind) {
        static const char* const ids[] = {"Vaelmark", "Sorrowen", "Ithquar", "Durmholt"};
        buildHeroWorld(count, kind, ids);
        MainHero::instance().moveToContinent(0, {30, 30});
    }
    static Location& continent(int i) { return *World::instance().location(i); }
    static void setTerrain(Point cell, int kind, int index = 0) {
        continent(index).grid()->setTerrain(cell, kind);
    }

    // A town of that id on the continent's cell, selling the spell, watching the castle.
    static CountedRef<TownMapObj> addTown(const char* id, Point cell, const char* spell, int index = 0,
                                          const char* castle = "Mossgarde") {
        CountedRef<TownMapObj> town = makeRef<TownMapObj>();
        town->loadConfig(id, parsedConfig(formatString("Castle = \"%s\" X = %d Y = %d Spell = \"%s\"", castle,
                                                       cell.x, cell.y, spell)));
        continent(index).addObject(town);
        continent(index).addTown(town);
        return town;
    }
    // A castle of that id with its anchor on the cell, held by monsters (no owner) until given one.
    static CountedRef<CastleObj> addCastle(const char* id, Point cell, int index = 0) {
        CountedRef<CastleObj> castle = makeRef<CastleObj>();
        castle->setId(id);
        castle->setPosition(cell);
        continent(index).addObject(castle);
        continent(index).addCastle(castle);
        return castle;
    }

    LandscapeSink landscape;
    WorldSeams m_seams;
};
