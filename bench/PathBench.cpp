// One path search on the battlefield (a fresh 6 x 5 grid with obstacles, the wave and the walk back)
// against a memcpy of the display memory (320 x 240 x 2 bytes), and their ratio in the same run.
#include <vector>

#include "bench/DisplayRatio.h"
#include "game/combat/PathGrid.h"
#include "platform/Crt.h"

namespace {

// Obstacle layouts of the kind a regular battle gets: none in the sides' columns 0 and 5.
const std::vector<std::vector<Point>> kLayouts = {
    {{1, 1}, {2, 2}, {3, 3}, {2, 0}, {4, 2}},
    {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {4, 1}, {4, 2}, {4, 3}, {4, 4}},
    {{1, 0}, {3, 1}, {1, 2}, {3, 3}, {1, 4}},
    {{2, 1}, {3, 1}, {2, 3}, {3, 3}},
};

void BM_PathSearch(benchmark::State& state) {
    crt::srand(1);
    size_t layout = 0;
    for (auto _ : state) {
        PathGrid grid(6, 5);
        for (Point obstacle : kLayouts[layout])
            grid.set(obstacle, true);
        layout = (layout + 1) % kLayouts.size();
        CountedRef<PathSteps> steps = findPath(grid, {0, 4}, {5, 0});
        benchmark::DoNotOptimize(steps.get());
    }
}

void BM_MemcpyDisplay(benchmark::State& state) {
    bench::copyDisplayMemory(state);
}

} // namespace

BENCHMARK(BM_PathSearch);
BENCHMARK(BM_MemcpyDisplay);

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, "path search", "BM_PathSearch", "BM_MemcpyDisplay", 0);
}
