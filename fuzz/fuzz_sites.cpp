// Fuzzes the map-object records of a continent's saved objects on a small world, the records of every
// kind (the armies' and dwellings' units are the fuzz roster's): every record that reads must write
// back and read again to the same bytes, and the objects of the kinds that keep a cell of their own
// keep it on the grid.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TeleportObj.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"

namespace {

// The fuzz roster and its terrains, and a continent "A" of them.
void setUpConfiguration() {
    ReadBuffer text = bufferFromText(std::string(kFuzzRosterAndTerrains) +
                                     "Maps {\n A { X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\" }\n}\n");
    parseConfig(&createRootDispatcher(), text);
    loadArmyDefs();
    TerrainTable::instance().load();
}

// Continent "A" with an empty grid to read into; a new one for each input, since a town read enters
// itself in its continent's towns.
CountedRef<Location> smallWorld() {
    CountedRef<Location> location = makeRef<Location>();
    location->loadHeader(0, "A", Dispatcher::findNode(rootDispatcher(), "Maps.A"));
    location->setGrid(makeRef<MapGrid>());
    return location;
}

std::string bytesOf(MemoryStream& stream) {
    std::string bytes(stream.size(), '\0');
    stream.seek(0);
    stream.read(bytes.data(), stream.size());
    return bytes;
}

std::string written(MapObj& object) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    object.save(*stream);
    return bytesOf(*stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool configured = (setUpConfiguration(), true);
    (void)configured;
    CountedRef<Location> location = smallWorld();
    CountedRef<MemoryStream> input = MemoryStream::create("fuzz.sav");
    input->write(data, std::uint32_t(size));
    input->seek(0);
    runFuzzInput([&] {
        while (input->tell() < input->size()) {
            CountedRef<MapObj> object = readMapObj(*input, *location);
            if (auto* teleport = dynamic_cast<TeleportObj*>(object.get()))
                if (teleport->partner().x < 0 || teleport->partner().x >= kMapSide ||
                    teleport->partner().y < 0 || teleport->partner().y >= kMapSide)
                    std::abort(); // a partner off the grid was let through
            std::string once = written(*object);
            CountedRef<MemoryStream> again = MemoryStream::create("again.sav");
            again->write(once.data(), std::uint32_t(once.size()));
            again->seek(0);
            CountedRef<MapObj> copy;
            try {
                copy = readMapObj(*again, *location);
            } catch (const FuzzFatal&) {
                std::abort(); // the writer produced a record the reader refuses
            }
            if (again->tell() != again->size() || written(*copy) != once)
                std::abort();
        }
    });
    // A boat's record may have made itself the hero's.
    MainHero::instance() = MainHero();
    return 0;
}
