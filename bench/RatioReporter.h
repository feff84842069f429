// The benchmarks' console report that also keeps each benchmark's time per iteration, so that a
// benchmark's main can print the ratios of the run to its baselines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of `name` over that of `baseline`; 0 when either did not run.
    double ratio(const std::string& name, const std::string& baseline) {
        double a = times[name], b = times[baseline];
        return a > 0 && b > 0 ? a / b : 0;
    }

    std::map<std::string, double> times;
};
