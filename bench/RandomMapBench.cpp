// Random map speed: four continents grown for every clock seed (mean, median, slowest, each stage's
// share), the set written as files, and a baseline of one rand() per cell of the four grids.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "game/randommap/RandomMapFiles.h"
#include "game/randommap/RandomMapGenerator.h"
#include "platform/Crt.h"
#include "platform/DeviceRoot.h"

namespace {

using Clock = std::chrono::steady_clock;

// One seed for each minute and second of an hour, 60 * 60.
constexpr int kClockSeeds = 3600;

// Indexed by the numeric value of GrowthStage, so the order must follow that enumeration. A new
// stage needs a name here, or its entry would be a null pointer.
const char* const kStageNames[kGrowthStageCount] = {"castles", "land",  "spots", "patches",
                                                    "reach",   "clean", "check", "tiles"};

// Packs minutes and seconds as decimal digits: i = 125 is 2 minutes 5 seconds and gives 205; the
// last, 3599, gives 5959.
unsigned clockSeed(int i) {
    return static_cast<unsigned>(i % 60 + 100 * (i / 60));
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Each stage's time runs from its start to the start of the next one (or the end of the set).
class StageClock {
public:
    // Starts a new set with no stage open, so time before the first stage is charged to none. The
    // totals are kept and add up over all sets.
    void begin() {
        m_stage = -1;
        m_last = Clock::now();
    }
    void enter(GrowthStage stage) {
        // The lap must come before the stage changes, because it charges the elapsed time to the
        // stage still stored.
        lap();
        m_stage = static_cast<int>(stage);
    }
    void end() { lap(); }
    const std::array<double, kGrowthStageCount>& totals() const { return m_totals; }

private:
    void lap() {
        // A single clock reading both closes one interval and opens the next, so no time falls
        // between them.
        const Clock::time_point now = Clock::now();
        if (m_stage >= 0)
            m_totals[static_cast<std::size_t>(m_stage)] += ms(now - m_last);
        m_last = now;
    }

    int m_stage = -1;
    Clock::time_point m_last;
    std::array<double, kGrowthStageCount> m_totals{};
};

void BM_FourContinentsOverClockSeeds(benchmark::State& state) {
    RandomMapGenerator generator;
    StageClock stages;
    generator.setStageListener([&](GrowthStage stage) { stages.enter(stage); });
    std::vector<double> times;
    int seed = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        stages.begin();
        // With the fixed iteration count set at registration, the loop meets each clock seed
        // exactly once.
        benchmark::DoNotOptimize(generator.generate(clockSeed(seed % kClockSeeds)));
        stages.end();
        times.push_back(ms(Clock::now() - start));
        ++seed;
    }
    // Sorting works on a copy because the position in `times` is what leads back to the seed of
    // the slowest set.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    const auto slowest = std::max_element(times.begin(), times.end());
    state.counters["mean_ms"] = total / static_cast<double>(times.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["slowest_ms"] = *slowest;
    // Index 125 as the slowest would be reported as seed 205, which can be passed to the generator
    // directly.
    state.counters["slowest_seed"] = clockSeed(static_cast<int>(slowest - times.begin()) % kClockSeeds);
    for (int s = 0; s < kGrowthStageCount; ++s)
        state.counters[std::string(kStageNames[s]) + "_ms"] =
            stages.totals()[static_cast<std::size_t>(s)] / static_cast<double>(times.size());
}

void BM_WriteOneSet(benchmark::State& state) {
    RandomMapGenerator generator;
    // The set is grown once, outside the loop, so only the writing is timed.
    generator.generate(1234);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "orvane-random-map-bench";
    std::filesystem::create_directories(root / "OVMRG");
    // The writer takes a device path, so the device root is pointed at a temporary folder and put
    // back before that folder is removed.
    const std::string previous = platform::deviceRoot();
    platform::setDeviceRoot(root.string());
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRandomMapFiles(u"\\OVMRG", generator.rows(), generator.continents()));
    platform::setDeviceRoot(previous);
    std::filesystem::remove_all(root);
}

// The baseline: one draw of the C runtime's generator per cell of the four grids.
void BM_BaselineOneRandPerCell(benchmark::State& state) {
    crt::srand(1);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 4 * ContinentGrid::kCells; ++i)
            sum += crt::rand();
        // Using the sum keeps the draws from being optimised away.
        benchmark::DoNotOptimize(sum);
    }
}

std::string cpuName() {
    // If the file can't be opened or has no such line, the loop ends and "unknown" is returned.
    // The + 2 skips the colon and the space after it.
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    return "unknown";
}

} // namespace

// A fixed iteration count becomes part of the reported name, as "/iterations:3600"; main has to
// build the same name to find the counters.
BENCHMARK(BM_FourContinentsOverClockSeeds)->Iterations(kClockSeeds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOneSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineOneRandPerCell)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The context is printed ahead of the results, so it must be added before the benchmarks run.
    benchmark::AddCustomContext("cpu", cpuName());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string four = "BM_FourContinentsOverClockSeeds/iterations:" + std::to_string(kClockSeeds);
    // These rows are absolute milliseconds, not ratios. If the benchmark was filtered out, the map
    // lookup yields 0 and the row reads "not measured".
    bench::printFigure("four random continents (mean)", reporter.counters[four + "/mean_ms"], " ms", "-", 20);
    bench::printFigure("four random continents (slowest seed)", reporter.counters[four + "/slowest_ms"],
                       " ms", "-", 0);
    benchmark::Shutdown();
    return 0;
}
