// Fuzzes the combat rules' and the tactics map's loaders with ov.ini text, and the siege field laid
// from the map's "CX" and "CY": whatever they accept must hold no zero divisor, a tile for every
// child node they read, and a tile for every cell of a siege field.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "fuzz/FuzzFatal.h"
#include "game/combat/CombatSys.h"
#include "game/combat/SiegeLayout.h"
#include "game/combat/TacticsMap.h"

namespace {

void checkRules(const CombatSys& rules) {
    // A zero divisor here would be a crash in the first battle.
    for (int v : {INT_MIN, -7, 0, 7, INT_MAX}) {
        (void)rules.scaleLowMorale(v);
        (void)rules.scaleHighMorale(v);
        (void)rules.scaleGoodWeek(v);
        (void)rules.scaleVampResurrect(v);
    }
}

void checkTiles(const Dispatcher& root) {
    CountedRef<Dispatcher> node = Dispatcher::findNode(&root, "TacticsMap");
    if (!node)
        std::abort(); // loaded without its node
    for (const NarrowString& name : node->childNames()) {
        CountedRef<ConfigObject> child = node->findChild(name);
        if (!child || !child->asDispatcher())
            continue;
        try {
            (void)TacticsMap::tile(TacticsMap::tileId(name));
        } catch (const FuzzFatal&) {
            std::abort(); // a tile read without entering the table
        }
    }
}

// The siege field draws every cell with its tile: none may be missing.
void checkSiegeField() {
    TacticsGrid grid;
    placeSiegeObstacles(grid);
    for (int row = 0; row < TacticsGrid::kRows; ++row)
        for (int column = 0; column < TacticsGrid::kColumns; ++column) {
            int id = grid.at({column, row});
            if (id == 0)
                continue;
            try {
                (void)TacticsMap::tile(id);
            } catch (const FuzzFatal&) {
                std::abort(); // a piece laid without its tile
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        CountedRef<RootDispatcher> root(new RootDispatcher);
        ReadBuffer buffer;
        buffer.bytes.assign(data, data + size);
        parseConfig(root.get(), buffer);
        runFuzzInput([&] {
            CombatSys rules;
            rules.load();
            checkRules(rules);
        });
        TacticsMap::loadTiles();
        checkTiles(*root);
        checkSiegeField();
    });
    TacticsMap::clear();
    return 0;
}
