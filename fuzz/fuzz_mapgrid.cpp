// Fuzzes the map grid's readers: a terrain file and the grid record of a saved game.
#include <cstdint>
#include <cstdlib>

#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"

namespace {

// Kinds 0 to 69 are defined, so that both the size and the kind checks are reached.
void defineKinds() {
    NarrowString text = "Terrains {\n";
    for (int k = 0; k < 70; ++k)
        text += std::to_string(k) + " { Walk = 1 }\n";
    text += "}\n";
    CountedRef<Dispatcher> root =
        parseFuzzConfig(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    TerrainTable::instance().load(root.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool defined = (defineKinds(), true);
    (void)defined;
    runFuzzInput([&] {
        ReadBuffer buffer;
        buffer.bytes.assign(data, data + size);
        MapGrid grid;
        grid.loadBlob(buffer, "Terr\\Fuzz.ovmap");
        for (int i = 0; i < kMapCells; ++i)
            if (grid.bytes()[i] >= 70)
                std::abort(); // a kind the table does not define got in
    });
    runFuzzInput([&] {
        CountedRef<MemoryStream> stream = MemoryStream::create("fuzz.sav");
        stream->write(data, std::uint32_t(size));
        stream->seek(0);
        MapGrid grid;
        grid.load(*stream);
        if (stream->tell() != 4100)
            std::abort(); // a record read past its 4100 bytes or short of them
    });
    return 0;
}
