// One path search on the battlefield (a fresh 6 x 5 grid with obstacles, the wave and the walk back)
// against a memcpy of the display memory (320 x 240 x 2 bytes), and their ratio in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/combat/PathGrid.h"
#include "platform/Crt.h"

namespace {

constexpr std::size_t kDisplayBytes = 320 * 240 * 2;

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
    std::vector<unsigned char> from(kDisplayBytes, 1), to(kDisplayBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kDisplayBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// Keeps each benchmark's time per iteration so that main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BM_PathSearch);
BENCHMARK(BM_MemcpyDisplay);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double search = reporter.times["BM_PathSearch"], copy = reporter.times["BM_MemcpyDisplay"];
    if (search > 0 && copy > 0)
        std::printf("path search / memcpy of the display memory: %.3fx\n", search / copy);
    benchmark::Shutdown();
    return 0;
}
