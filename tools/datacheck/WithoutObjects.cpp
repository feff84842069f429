// Reading the continents without their objects.
#include "tools/datacheck/WithoutObjects.h"

#include "game/world/World.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

// Swaps the global loaders of location blocks and misc objects for functions that do nothing and
// puts the saved ones back on destruction, so that a stopped world load can be repeated for the
// continents alone.
void skipBlock(Location&, const CountedRef<Dispatcher>&) {}
void skipMiscObject(Location&, const NarrowString&, const CountedRef<Dispatcher>&, Point) {}

// Relies on the enum's order: WarriorsSource and the values after it use the misc loaders.
bool isMiscType(LocationBlock block) {
    return block >= LocationBlock::WarriorsSource;
}

} // namespace

WithoutObjects::WithoutObjects() {
    for (int i = 0; i < kLocationBlockCount; ++i) {
        const LocationBlock block = LocationBlock(i);
        if (isMiscType(block)) {
            m_misc[i] = miscObjectLoader(block);
            setMiscObjectLoader(block, skipMiscObject);
        } else {
            m_blocks[i] = locationBlockLoader(block);
            setLocationBlockLoader(block, skipBlock);
        }
    }
}

WithoutObjects::~WithoutObjects() {
    for (int i = 0; i < kLocationBlockCount; ++i) {
        const LocationBlock block = LocationBlock(i);
        if (isMiscType(block))
            setMiscObjectLoader(block, m_misc[i]);
        else
            setLocationBlockLoader(block, m_blocks[i]);
    }
}

void loadWorldOrItsContinents() {
    if (!captureFatal([] { World::instance().load(); }))
        return;
    WithoutObjects skipped;
    // This second load is not captured, so a stop here reaches the caller; the loaders return when
    // skipped goes out of scope.
    World::instance().load();
}
