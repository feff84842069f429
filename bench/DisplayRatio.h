// The baseline of the combat benchmarks, a memcpy of the display memory (320 x 240 x 2 bytes), and a
// reporter that keeps each benchmark's time so that main can print a ratio to it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints "<what> / memcpy of the display memory: <ratio>x" when both ran.
    void printRatio(const char* what, const std::string& measured, const std::string& baseline) {
        double a = times[measured], b = times[baseline];
        if (a > 0 && b > 0)
            std::printf("%s / memcpy of the display memory: %.3fx\n", what, a / b);
    }
    std::map<std::string, double> times;
};

// Runs the benchmarks and prints the ratio of `measured` to the memcpy named `baseline`.
inline int runWithRatio(int argc, char** argv, const char* what, const std::string& measured,
                        const std::string& baseline) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(what, measured, baseline);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
