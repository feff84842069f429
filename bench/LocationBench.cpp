// The adventure view's terrain: the 5 x 5 cells around Vaelmark's arrival cell of the default data set
// drawn through Location::drawCell (a picture looked up by name in the image cache for every cell),
// beside the same 25 pictures held and blitted directly. Run from the repository root, or give the
// device root in ORVANE_DEVICE (default build/device).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/DeviceData.h"
#include "bench/RatioReporter.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "game/shell/GameData.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"

namespace {

constexpr int kCell = 48;

struct ViewCell {
    Point cell;
    Point screen;
};

// The default data set's world, loaded once for the whole run.
class DeviceWorld {
public:
    DeviceWorld() : m_renderer(Size{240, 320}, 16) {
        bench::openDefaultData();
        // The systems the world's loading reads (units, spells, terrain), as the game loads them.
        loadGameData();
        World::instance().load();
        m_location = World::instance().location(0);
        Point centre = m_location->arrival();
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                m_view.push_back({{centre.x - 2 + j, centre.y - 2 + i}, {j * kCell, (4 - i) * kCell}});
    }

    const Location& location() const { return *m_location; }
    const std::vector<ViewCell>& view() const { return m_view; }

private:
    OffscreenRenderer m_renderer;
    CountedRef<Location> m_location;
    std::vector<ViewCell> m_view;
};

DeviceWorld& deviceWorld() {
    static DeviceWorld world;
    return world;
}

void BM_ViewThroughDrawCell(benchmark::State& state) {
    const DeviceWorld& world = deviceWorld();
    for (auto _ : state) {
        for (const ViewCell& v : world.view())
            world.location().drawCell(v.cell, v.screen);
        benchmark::ClobberMemory();
    }
}

// The baseline: the same pictures fetched once and drawn at the same points.
void BM_ViewFromHeldSprites(benchmark::State& state) {
    const DeviceWorld& world = deviceWorld();
    std::vector<CountedRef<RleSprite>> sprites;
    for (const ViewCell& v : world.view()) {
        int kind = world.location().terrainKind(v.cell);
        sprites.push_back(getImage(formatString("Terr\\%03d", kind)));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->draw(world.view()[i].screen, kDrawNormal);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_ViewFromHeldSprites);
BENCHMARK(BM_ViewThroughDrawCell);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printFigure("the 5 x 5 view's terrain through the image cache",
                       reporter.ratio("BM_ViewThroughDrawCell", "BM_ViewFromHeldSprites"), "x",
                       "the same pictures held and blitted", 0);
    benchmark::Shutdown();
    return 0;
}
