// The baseline of the combat benchmarks, a memcpy of the display memory (320 x 240 x 2 bytes), and a
// main that prints one benchmark's time as a ratio to it: a row of the figures table.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"

namespace bench {

constexpr std::size_t kDisplayBytes = 320 * 240 * 2;

inline void copyDisplayMemory(benchmark::State& state) {
    std::vector<unsigned char> from(kDisplayBytes, 1), to(kDisplayBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kDisplayBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// Runs the benchmarks and prints the row "<what>: <ratio>x memcpy of the display memory" with its goal
// (0: none).
inline int runWithRatio(int argc, char** argv, const char* what, const std::string& measured,
                        const std::string& baseline, double goal) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFigure(what, reporter.ratio(measured, baseline), "x", "memcpy of the display memory", goal);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
