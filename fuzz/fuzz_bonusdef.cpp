// Fuzzes a continent's "BonusDef" text: the record read from it (or its refusal), a population of a
// small continent from its "Bonuses", and a chest's reward drawn from it, with no box to show it.
#include <cstdint>

#include "fuzz/FuzzConfig.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/Population.h"
#include "game/world/RandomBonus.h"
#include "game/world/RndBonusObj.h"
#include "game/world/World.h"
#include "platform/Crt.h"

namespace {

// A grass continent "A" with no objects, the world's only one.
CountedRef<Location> emptyContinent() {
    CountedRef<Location> location = makeRef<Location>();
    location->setGrid(makeRef<MapGrid>());
    World::instance().assign({location});
    return location;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        CountedRef<Dispatcher> node = parseFuzzConfig(data, size);
        CountedRef<Location> location = emptyContinent();
        BonusDef& record = location->bonusDef();
        readBonusDef(record, *node, *location);
        crt::srand(unsigned(size));
        if (CountedRef<Dispatcher> bonuses = Dispatcher::findNode(node.get(), "Bonuses"))
            populateContinent(record, *location, *bonuses);
        CountedRef<RndBonusObj> chest = makeRef<RndBonusObj>();
        location->addObject(chest);
        giveRandomBonus(record, *chest);
    });
    World::instance().clear();
    return 0;
}
