// Fuzzes the terrain table's reading of "TerrPal" and "Terrains" from configuration text.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/TerrainTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        CountedRef<Dispatcher> root = parseFuzzConfig(data, size);
        TerrainTable table;
        table.load(root.get());
        for (int n = 0; n < table.count(); ++n) {
            const TerrainKind kind = table.kind(n);
            // A read kind is opaque; one never read is all zero.
            if (table.isDefined(n) ? (kind.color >> 24) != 0xFF : (kind.flags != 0 || kind.color != 0))
                std::abort();
            if (kind.flags & ~15)
                std::abort();
        }
    });
    return 0;
}
