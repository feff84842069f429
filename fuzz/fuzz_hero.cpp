// Fuzzes the hero's reading of "StartHero", "Scores" and "HardLevels" (the input merged over a small
// roster and a grass world): every class made, promoted to each of its ranks, scored, and its HERO
// chunk read back into a new record that saves the same bytes again.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/core/MemoryStream.h"
#include "engine/graphics/AnimationTable.h"
#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"

namespace {

const char* const kBase =
    "Army { Sources { Crown { Color = \"FF2050A0\" } }\n"
    "Units {\n"
    "Peasants { Index = 0 Source = \"Crown\" SL = 1 MV = 1 Hit = 2 Dmg1 = 1 Dmg2 = 2 Pay = 1 Cost = 10 }\n"
    "Knights { Index = 1 Source = \"Crown\" SL = 4 MV = 2 Hit = 40 Dmg1 = 5 Dmg2 = 9 Pay = 9 Cost = 99 Fly = "
    "1 }\n"
    "}\n}\n"
    "Terrains.3.Walk = 1\n";

void check(bool condition) {
    if (!condition)
        std::abort();
}

void buildWorld() {
    CountedRef<Location> location = makeRef<Location>();
    CountedRef<MapGrid> grid = makeRef<MapGrid>();
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            grid->setTerrain({x, y}, 3);
    location->setGrid(grid);
    World::instance().assign({location});
}

CountedRef<MemoryStream> saved(const MainHero& hero) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    hero.save(*stream);
    stream->seek(0);
    return stream;
}

void checkClass(const NarrowString& classId) {
    MainHero hero;
    hero.setClassName(classId);
    hero.initFromClass();
    check(hero.level() == 0 && hero.maxLevel() >= 0 && hero.maxLevel() <= kHeroTopRank);
    for (int level = 1; level <= hero.maxLevel(); ++level)
        hero.setLevel(level, 1);
    hero.finalScore();
    hero.scaleDamage(1000);
    hero.instantArmySize();
    // A text saved with a zero byte in it reads back cut there; from the first reading on, saving
    // and reading again changes nothing.
    CountedRef<MemoryStream> first = saved(hero);
    MainHero once;
    once.load(*first, 1);
    CountedRef<MemoryStream> second = saved(once);
    MainHero twice;
    twice.load(*second, 1);
    CountedRef<MemoryStream> third = saved(twice);
    check(second->size() == third->size());
    for (std::uint32_t i = 0; i < second->size(); ++i) {
        second->seek(i);
        third->seek(i);
        check(*second->data() == *third->data());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        RootDispatcher& root = parseFuzzRoot(kBase, data, size);
        loadArmyDefs();
        TerrainTable::instance().load();
        buildWorld();
        CountedRef<Dispatcher> classes = Dispatcher::findNode(&root, "StartHero");
        if (classes)
            for (const NarrowString& classId : classes->childNames())
                if (Dispatcher::findNode(classes.get(), classId))
                    checkClass(classId);
    });
    resetFuzzWorld();
    setLeadershipProvider(nullptr);
    return 0;
}
