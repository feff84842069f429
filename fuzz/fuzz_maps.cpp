// Fuzzes the world's reading of the "Maps" section: a world it builds has no gap, ids the save record
// holds, and armies can be made from every legend it read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/ConfigParser.h"
#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/Army.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "platform/DeviceRoot.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

const char* const kFixedSections =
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

// Terrain files for the continent ids of the seeds, in a device root of the target's own.
void setUpResources() {
    std::string root = (std::filesystem::temp_directory_path() / "orvane-fuzz-maps").string();
    std::filesystem::create_directories(root + "/Data/Terr");
    std::string grid(kMapCells, '\0');
    for (int i = 64 * 20; i < 64 * 40; ++i)
        grid[size_t(i)] = 3;
    for (const char* id : {"A", "B", "C", "Vaelmark", "Sorrowen", "Ithquar", "Durmholt"})
        std::ofstream(root + "/Data/Terr/" + id + ".ovmap", std::ios::binary) << grid;
    platform::setDeviceRoot(root);
    setAppFolder(u"\\");
    resetResourceRegistry();
    addResourceSource("", "Data", SourceKind::Folder);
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
        ReadBuffer fixed = bufferFromText(kFixedSections);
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
