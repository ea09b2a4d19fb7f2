#pragma once

// The console table, then for each pair of benchmarks a line with the
// throughput of one as a multiple of its baseline's, measured in the same
// run (above 1: faster than the baseline). With --benchmark_repetitions the
// medians are compared. Both clocks are shown: wall-clock time, and the
// timing thread's CPU time, which a busy machine disturbs less.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio {
        std::string label;
        std::string measured;
        std::string baseline;
    };

    explicit RatioReporter(std::vector<Ratio> ratios)
        : m_ratios(std::move(ratios))
    {
    }

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs) {
            if (run.error_occurred) {
                m_failed = true;
                continue;
            }
            // Aggregates come after the repetitions: the median replaces them.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            std::string const& name = run.run_name.function_name;
            m_wall[name] = run.GetAdjustedRealTime();
            m_cpu[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (Ratio const& ratio : m_ratios) {
            double const wall = share(m_wall, ratio);
            double const cpu = share(m_cpu, ratio);
            if (wall > 0 && cpu > 0)
                std::printf("%s: %.2fx (by CPU time %.2fx)\n", ratio.label.c_str(), wall, cpu);
            else
                std::printf("%s: not measured\n", ratio.label.c_str());
        }
    }

    // A benchmark's (median) wall-clock time per iteration in its unit; 0 when it did not run.
    double wallTime(std::string const& name) const
    {
        auto const found = m_wall.find(name);
        return found == m_wall.end() ? 0 : found->second;
    }

    // A benchmark reported an error (a time-out, a wrong result).
    bool failed() const { return m_failed; }

private:
    static double share(std::map<std::string, double> const& times, Ratio const& ratio)
    {
        auto const measured = times.find(ratio.measured);
        auto const baseline = times.find(ratio.baseline);
        if (measured == times.end() || baseline == times.end() || measured->second <= 0)
            return 0;
        return baseline->second / measured->second;
    }

    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_wall;
    std::map<std::string, double> m_cpu;
    bool m_failed = false;
};

// The body of a benchmark program's main, after its application object:
// runs the benchmarks the command line selects, prints the table and the
// ratios, lets `figures` print the program's own figures from the measured
// times, and returns main's exit code (1 when a benchmark failed).
inline int runRatioBenchmarks(int& argc, char** argv, std::vector<RatioReporter::Ratio> ratios,
                              std::function<void(RatioReporter const&)> const& figures = {})
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (figures)
        figures(reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
