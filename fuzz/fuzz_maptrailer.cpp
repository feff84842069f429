// Fuzzes the map text a saved game carries after its data block: a trailer it accepts is merged and
// kept as it was read, and writing it back gives the same bytes; a refused one merges nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Dispatcher.h"
#include "engine/core/MemoryStream.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/GameMaps.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    createRootDispatcher();
    mergeGameMaps("");
    CountedRef<MemoryStream> file = MemoryStream::create("input.sav");
    file->write(data, std::uint32_t(size));
    runFuzzInput([&] {
        bool accepted = false;
        try {
            loadMapTrailer(*file, 0);
            accepted = true;
        } catch (const FuzzFatal&) {
            check(rootDispatcher()->childCount() == 0);
        }
        if (!accepted)
            return;
        for (const NarrowString& name : rootDispatcher()->childNames())
            check(name == "Maps" || name == "StartHero");
        CountedRef<MemoryStream> again = MemoryStream::create("again.sav");
        writeMapTrailer(*again);
        check(again->size() == (gameMapText().empty() ? 0 : size));
        again->seek(0);
        check(again->size() == 0 || std::equal(data, data + size, again->data()));
    });
    return 0;
}
