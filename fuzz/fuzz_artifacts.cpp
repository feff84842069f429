// Fuzzes the reading of "Artifacts" (the input merged over the fuzz roster, a hero class and a continent
// "A" with bonus cells): a new game's population lays the continent's artifacts out, the hero finds
// each of them and every other one the section names (their actions taken), battles are scaled by what
// he holds, and his HERO chunk reads back into a record that saves the same bytes and scales alike.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/AnimationTable.h"
#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/ArtObj.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/Population.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"

namespace {

// Artifacts found beyond those laid out, at most: enough for every action many times over.
constexpr int kMaxFound = 64;

const std::string kBase = std::string(kFuzzRosterAndTerrains) +
                          "StartHero { Hero { Gold = 100 Army = \"Peasants:5\"\n"
                          " Level0 { Title = \"T\" Leadership = 50 MaxSpells = 2 SpellPower = 1 } } }\n"
                          "Maps { A { X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\" Bonuses {\n"
                          " 0 { X = 2 Y = 2 } 1 { X = 3 Y = 2 } 2 { X = 4 Y = 2 } 3 { X = 5 Y = 2 }\n"
                          " 4 { X = 2 Y = 3 } 5 { X = 3 Y = 3 } 6 { X = 4 Y = 3 } 7 { X = 5 Y = 3 }\n"
                          "} } }\n";

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Continent "A" of grass, the world's only one.
CountedRef<Location> grassContinent() {
    CountedRef<Location> location = makeRef<Location>();
    location->loadHeader(0, "A", Dispatcher::findNode(rootDispatcher(), "Maps.A"));
    CountedRef<MapGrid> grid = makeRef<MapGrid>();
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            grid->setTerrain({x, y}, 3);
    location->setGrid(grid);
    World::instance().assign({location});
    return location;
}

void findLaidOut(Location& continent) {
    for (int i = continent.objectCount() - 1; i >= 0; --i) {
        CountedRef<MapObj> object = continent.object(i);
        if (dynamic_cast<ArtObj*>(object.get()))
            object->visit();
    }
}

// Every artifact of the section once more, wherever its Map lays it (or none).
void findEveryOne(Location& continent) {
    CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts");
    if (!artifacts)
        return;
    int found = 0;
    for (const NarrowString& id : artifacts->childNames()) {
        if (found++ == kMaxFound)
            return;
        CountedRef<ArtObj> artifact = makeRef<ArtObj>();
        artifact->setId(id);
        artifact->setPosition({6, 6});
        continent.addObject(artifact);
        artifact->visit();
    }
}

std::string heroBytes(const MainHero& hero) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    hero.save(*stream);
    stream->seek(0);
    return std::string(reinterpret_cast<const char*>(stream->data()), stream->size());
}

void checkFigures(const MainHero& hero) {
    check(hero.leadership() >= 0 && hero.maxSpells() >= 0 && hero.spellPower() >= 0 &&
          hero.commission() >= 0);
    check(hero.scaleDamage(INT_MAX) >= 0 && hero.scaleHitPoints(INT_MAX) >= 0);
}

void checkSavedAlike(const MainHero& hero) {
    const std::string once = heroBytes(hero);
    CountedRef<MemoryStream> stream = MemoryStream::create();
    stream->write(once.data(), std::uint32_t(once.size()));
    stream->seek(0);
    MainHero loaded;
    loaded.load(*stream, World::instance().count());
    check(heroBytes(loaded) == once);
    check(loaded.scaleDamage(1000) == hero.scaleDamage(1000) &&
          loaded.scaleHitPoints(1000) == hero.scaleHitPoints(1000));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        parseFuzzRoot(kBase.c_str(), data, size);
        loadArmyDefs();
        TerrainTable::instance().load();
        CountedRef<Location> continent = grassContinent();
        MainHero& hero = MainHero::instance();
        hero = MainHero();
        hero.setClassName("Hero");
        hero.initFromClass();
        populateContinent(BonusDef(), *continent, *Dispatcher::findNode(rootDispatcher(), "Maps.A.Bonuses"));
        findLaidOut(*continent);
        findEveryOne(*continent);
        checkFigures(hero);
        checkSavedAlike(hero);
    });
    resetFuzzWorld();
    return 0;
}
