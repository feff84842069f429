// Fuzzes the world's reading of the "Maps" section: a world it builds has no gap, ids the save record
// holds, and armies can be made from every legend it read.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/Army.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Terrain files for the continent ids of the seeds: water with a band of grass.
void setUpResources() {
    std::string grid(kMapCells, '\0');
    for (int i = 64 * 20; i < 64 * 40; ++i)
        grid[size_t(i)] = 3;
    setUpFuzzTerrains("orvane-fuzz-maps", {"A", "B", "C", "Vaelmark", "Sorrowen", "Ithquar", "Durmholt"},
                      grid);
}

void checkWorld() {
    World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        CountedRef<Location> location = world.location(i);
        check(location && location->index() == i && location->id().size() <= kLocationIdLength);
        check(world.findLocation(location->id())->index() <= i);
        const LegendList& legends = location->legends();
        for (size_t n = 0; n < legends.size() && n < 10; ++n) {
            check(legends[n] && legends[n]->weight() > 0 && !legends[n]->entries().empty());
            location->makeArmy(NarrowString(1, char('0' + n)));
        }
        if (!legends.empty())
            check(location->makeArmy("?????")->squadCount() == 5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool resources = (setUpResources(), true);
    (void)resources;
    runFuzzInput([&] {
        ReadBuffer fixed = bufferFromText(kFuzzRosterAndTerrains);
        RootDispatcher& root = createRootDispatcher();
        parseConfig(&root, fixed);
        ReadBuffer text;
        text.bytes.assign(data, data + size);
        parseConfig(&root, text);
        loadArmyDefs();
        TerrainTable::instance().load();
        World::instance().load();
        checkWorld();
    });
    World::instance().clear();
    clearArmyDefs();
    releaseRootDispatcher();
    return 0;
}
