// Console reporter that, after the run, prints each benchmark's time as a ratio of a
// named baseline measured in the same run (real time per iteration; the median when
// repeated).
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Each pair: (benchmark, baseline), with the target ratio the pair should stay under.
    // A baseline "A+B+C" is the sum of those benchmarks' times.
    struct Pair {
        std::string measured;
        std::string baseline;
        double target;
    };
    explicit RatioReporter(std::vector<Pair> pairs) : pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                seconds[r.run_name.str()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Pair& p : pairs) {
            double baseline = 0.0;
            if (!seconds.count(p.measured) || !sum(p.baseline, baseline) || baseline <= 0.0)
                continue;
            const double ratio = seconds[p.measured] / baseline;
            std::printf("ratio %s / %s = %.3f (target <= %.2f): %s\n", p.measured.c_str(), p.baseline.c_str(),
                        ratio, p.target, ratio <= p.target ? "met" : "NOT MET");
        }
    }

private:
    bool sum(const std::string& names, double& total) const
    {
        total = 0.0;
        for (size_t start = 0; start <= names.size();) {
            size_t end = names.find('+', start);
            if (end == std::string::npos)
                end = names.size();
            const auto found = seconds.find(names.substr(start, end - start));
            if (found == seconds.end())
                return false;
            total += found->second;
            start = end + 1;
        }
        return true;
    }

    std::vector<Pair> pairs;
    std::map<std::string, double> seconds;
};

// Runs the registered benchmarks with the reporter; the main of each benchmark binary.
inline int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
