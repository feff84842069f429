// Fuzzes the army text reader ("Knights:2,Peasants:20") over a fixed roster: what it reads prints back.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/Army.h"
#include "game/world/UnitTables.h"

namespace {

// Each input is read as army text into one Army, printed, and read again into a second; the run
// aborts unless both print the same text and count the same squads, and every slot's morale is in
// range. All inputs share this one roster.
const char* const kRoster = R"(
Army.Sources.Crown.Color = "FF2050A0"
Army.Sources.Dungeon.Color = "FF102030"
Army.Units {
    Peasants { Index = 0 Source = "Crown" SL = 1 MV = 1 Hit = 2 Dmg1 = 1 Dmg2 = 2 Pay = 1 Cost = 10 }
    Archers { Index = 1 Source = "Crown" SL = 2 MV = 1 Hit = 10 Dmg1 = 1 Dmg2 = 3 Pay = 3 Cost = 250 Lead = 5 LowMorale = "Dead" }
    Wights { Index = 2 Source = "Dungeon" SL = 3 MV = 1 Hit = 20 Dmg1 = 3 Dmg2 = 5 Pay = 10 Cost = 600 Ghost = 1 HighMorale = "Dead" }
}
Army.Groups.Dead = "Wights"
)";

void loadRosterOnce() {
    // The static's initialiser runs once per process; the text must be parsed into the root before
    // loadArmyDefs reads it.
    static bool loaded = [] {
        ReadBuffer text = bufferFromText(kRoster);
        parseConfig(&createRootDispatcher(), text);
        loadArmyDefs();
        return true;
    }();
    (void)loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Kept outside runFuzzInput, so a failure in the fixed roster is not swallowed as a normal end
    // of input.
    loadRosterOnce();
    runFuzzInput([&] {
        CountedRef<Army> army = makeRef<Army>();
        army->parse(NarrowString(reinterpret_cast<const char*>(data), size));
        NarrowString text = army->toText();
        CountedRef<Army> again = makeRef<Army>();
        again->parse(text);
        if (again->toText() != text || again->squadCount() != army->squadCount())
            std::abort();
        for (int i = 0; i < Army::kSlots; ++i)
            if (army->morale(i) < kMoraleLow || army->morale(i) > kMoraleOutOfControl)
                std::abort();
        army->removeEmptySquads();
    });
    return 0;
}
