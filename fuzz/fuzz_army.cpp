// Fuzzes the unit tables' reading of the "Army" section: a loaded roster is whole and consistent.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/graphics/AnimationTable.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/Army.h"
#include "game/world/UnitTables.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkUnit(int index) {
    const DefUnit* unit = unitDefAt(index);
    check(unit && !unit->id.empty() && &findDefUnit(unit->id) == unit);
    check(unit->lead >= 1 && unit->source && &findUnitSource(unit->source->id) == unit->source);
    check((unit->source->color >> 24) == 0xFF);
    check(animationExists(unit->animationName()));
    unit->controllable(unit->lead);
}

// Up to five units of the table into an army, which must print and read back the same.
void checkArmy() {
    CountedRef<Army> army = makeRef<Army>();
    for (int i = 0; i < unitDefCount() && i < Army::kSlots; ++i)
        army->add(makeRef<Squad>(i + 1, *unitDefAt(i)));
    CountedRef<Army> again = makeRef<Army>();
    again->parse(army->toText());
    check(again->toText() == army->toText());
    for (int i = 0; i < Army::kSlots; ++i)
        check(army->morale(i) >= kMoraleLow && army->morale(i) <= kMoraleOutOfControl);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        ReadBuffer text;
        text.bytes.assign(data, data + size);
        parseConfig(&createRootDispatcher(), text);
        loadArmyDefs();
        for (int i = 0; i < unitDefCount(); ++i)
            checkUnit(i);
        checkArmy();
    });
    clearArmyDefs();
    releaseRootDispatcher();
    resetAnimations();
    return 0;
}
