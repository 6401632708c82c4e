#pragma once

// The console report of a benchmark run that also keeps each benchmark's mean times, so that a
// program can print the ratio of its own path to its baseline measured in the same run.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // Times in the benchmark's own unit (its ->Unit()).
    struct Times {
        double realSum = 0, cpuSum = 0;
        int count = 0;
        bool haveMean = false;
        double realMean = 0, cpuMean = 0;
        double real() const { return haveMean ? realMean : (count ? realSum / count : 0); }
        double cpu() const { return haveMean ? cpuMean : (count ? cpuSum / count : 0); }
    };
    // By the benchmark's function name.
    std::map<std::string, Times> times;

    CollectingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            Times& t = times[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration) {
                t.realSum += run.GetAdjustedRealTime();
                t.cpuSum += run.GetAdjustedCPUTime();
                ++t.count;
            } else if (run.aggregate_name == "mean") {
                t.haveMean = true;
                t.realMean = run.GetAdjustedRealTime();
                t.cpuMean = run.GetAdjustedCPUTime();
            }
        }
    }

    // The mean wall time of a benchmark; 0 when it did not run.
    double real(const std::string& name) const
    {
        const auto found = times.find(name);
        return found == times.end() ? 0 : found->second.real();
    }
};
