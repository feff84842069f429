// The benchmarks' console report that also keeps each benchmark's time per iteration and its counters,
// so that a benchmark's main can print the ratios of the run to its baselines as lines of the figures
// table (scripts/figures gathers them from every benchmark).
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            for (const auto& [name, counter] : run.counters)
                counters[run.benchmark_name() + "/" + name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The processor time of `name` over that of `baseline`; 0 when either did not run. Processor time,
    // because on a busy machine the wall clock also counts the time other programs had the core.
    double ratio(const std::string& name, const std::string& baseline) {
        return quotient(cpuTimes, name, baseline);
    }
    // The same by the wall clock: for work done by child processes or waiting on the disk.
    double wallRatio(const std::string& name, const std::string& baseline) {
        return quotient(times, name, baseline);
    }

    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    std::map<std::string, double> counters;

private:
    static double quotient(std::map<std::string, double>& of, const std::string& name,
                           const std::string& baseline) {
        double a = of[name], b = of[baseline];
        return a > 0 && b > 0 ? a / b : 0;
    }
};

namespace bench {

// One row of the figures table: "figure<TAB>what<TAB>value<TAB>unit<TAB>baseline<TAB>goal<TAB>verdict".
// A value of 0 means the benchmark did not run; a goal of 0 means the figure has none.
inline void printFigure(const std::string& what, double value, const char* unit, const std::string& baseline,
                        double goal) {
    const char* verdict = value <= 0 ? "not measured" : goal <= 0 ? "-" : value <= goal ? "met" : "missed";
    char goalText[32] = "-";
    if (goal > 0)
        std::snprintf(goalText, sizeof goalText, "<= %g%s", goal, unit);
    std::printf("figure\t%s\t%.2f%s\t%s\t%s\t%s\n", what.c_str(), value, unit, baseline.c_str(), goalText,
                verdict);
    std::fflush(stdout);
}

} // namespace bench
