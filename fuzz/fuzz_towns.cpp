// Fuzzes the records of the boat, signs, towns, dwellings and wandering armies in a continent's chunk:
// the records one after the other on a small world, each accepted one written back and read again to
// the same bytes.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"

namespace {

// The fuzz roster for the armies and dwellings, its terrains, and one continent.
void setUpConfiguration() {
    ReadBuffer text = bufferFromText(std::string(kFuzzRosterAndTerrains) +
                                     "Maps {\n A { X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\" }\n}\n");
    parseConfig(&createRootDispatcher(), text);
    loadArmyDefs();
    TerrainTable::instance().load();
}

CountedRef<Location> smallWorld() {
    CountedRef<Location> continent = makeRef<Location>();
    continent->loadHeader(0, "A", Dispatcher::findNode(rootDispatcher(), "Maps.A"));
    continent->setGrid(makeRef<MapGrid>());
    return continent;
}

std::string bytesOf(MemoryStream& stream) {
    std::string bytes(stream.size(), '\0');
    stream.seek(0);
    stream.read(bytes.data(), stream.size());
    return bytes;
}

// The records of the bytes, each read on its own continent; the records' bytes as they were read.
std::vector<std::string> readRecords(const std::string& bytes, std::vector<CountedRef<MapObj>>& objects) {
    CountedRef<MemoryStream> stream = MemoryStream::create("fuzz.sav");
    stream->write(bytes.data(), std::uint32_t(bytes.size()));
    stream->seek(0);
    CountedRef<Location> continent = smallWorld();
    std::vector<std::string> records;
    while (stream->tell() < stream->size()) {
        CountedRef<MapObj> object = readMapObj(*stream, *continent);
        continent->addObject(object);
        objects.push_back(object);
        CountedRef<MemoryStream> again = MemoryStream::create();
        object->save(*again);
        records.push_back(bytesOf(*again));
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool configured = (setUpConfiguration(), true);
    (void)configured;
    runFuzzInput([&] {
        std::vector<CountedRef<MapObj>> objects;
        std::vector<std::string> records =
            readRecords(std::string(reinterpret_cast<const char*>(data), size), objects);
        std::string all;
        for (const std::string& record : records)
            all += record;
        std::vector<CountedRef<MapObj>> reread;
        std::vector<std::string> twice;
        try {
            twice = readRecords(all, reread);
        } catch (const FuzzFatal&) {
            std::abort(); // a record written is refused
        }
        if (twice != records)
            std::abort();
    });
    MainHero::instance() = MainHero();
    return 0;
}
