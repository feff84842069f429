// Fuzzes the reader of the "LOCS" chunk of saved games: what it accepts must write back and read again
// to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/Location.h"
#include "game/world/SaveChunk.h"
#include "game/world/TerrainTable.h"

namespace {

// A kind with a field of its own, so that records of other lengths than the common one are read.
class FuzzObj : public MapObj {
public:
    void save(Stream& stream) override {
        MapObj::save(stream);
        writeI32(stream, value);
    }
    void load(Stream& stream, int version, Location& continent) override {
        MapObj::load(stream, version, continent);
        value = readI32(stream);
    }
    const MapObjFactory& factory() const override;
    bool visit() override { return false; }

    int value = 0;
};

class FuzzObjFactory : public MapObjFactory {
public:
    FuzzObjFactory() : MapObjFactory("Fuzz") {}
    CountedRef<MapObj> create() const override { return makeRef<FuzzObj>(); }
};

FuzzObjFactory s_factory;

const MapObjFactory& FuzzObj::factory() const {
    return s_factory;
}

// Continents "A" and "C" to load into, and terrain kinds 0 to 9.
void setUpConfiguration() {
    ReadBuffer text = bufferFromText("Terrains {\n 0 { Swim = 1 }\n 1 { }\n 2 { }\n 3 { Walk = 1 }\n 4 { }\n"
                                     " 5 { }\n 6 { }\n 7 { }\n 8 { }\n 9 { }\n}\n"
                                     "Maps {\n"
                                     " A { X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"M\" }\n"
                                     " C { X0 = 2 Y0 = 2 EnemyIcon = \"E\" MapIcon = \"M\" }\n"
                                     "}\n");
    parseConfig(&createRootDispatcher(), text);
    TerrainTable::instance().load();
}

std::string written(const LocationList& locations) {
    World::instance().assign(locations);
    CountedRef<MemoryStream> stream = MemoryStream::create();
    writeLocations(*stream);
    World::instance().clear();
    stream->seek(0);
    std::string bytes(stream->size(), '\0');
    stream->read(bytes.data(), stream->size());
    return bytes;
}

LocationList readBytes(const std::string& bytes) {
    CountedRef<MemoryStream> stream = MemoryStream::create("fuzz.sav");
    stream->write(bytes.data(), std::uint32_t(bytes.size()));
    stream->seek(0);
    return readLocations(*stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool configured = (setUpConfiguration(), true);
    (void)configured;
    runFuzzInput([&] {
        LocationList locations = readBytes(std::string(reinterpret_cast<const char*>(data), size));
        std::string once = written(locations);
        std::string twice;
        try {
            twice = written(readBytes(once));
        } catch (const FuzzFatal&) {
            std::abort(); // the writer produced a chunk the reader refuses
        }
        if (once != twice)
            std::abort();
    });
    World::instance().clear();
    return 0;
}
