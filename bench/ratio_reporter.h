#pragma once

// The console table, then for each pair of benchmarks a line with the
// throughput of one as a multiple of its baseline's, measured in the same
// run (above 1: faster than the baseline). The medians are compared, each
// over every sample of its benchmark: every repetition
// (--benchmark_repetitions) of every registration, for a program that
// registers the same benchmark several times (to alternate it with its
// baseline). The library's own median of one registration's repetitions
// stands in only where it reported nothing else
// (--benchmark_report_aggregates_only). Both clocks
// are shown: wall-clock time, and the CPU time (the timing thread's, or the
// process's where the benchmark measures it), which a busy machine disturbs
// less. A benchmark whose work is partly done by another process reports
// that process's CPU seconds per iteration in the counter OtherProcessCpu;
// they are added to its CPU time.

#include <benchmark/benchmark.h>

#include <algorithm>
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
            std::string const& name = run.run_name.function_name;
            std::string const full = run.run_name.str();
            double const multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
            double cpu = run.GetAdjustedCPUTime();
            auto const other = run.counters.find(OtherProcessCpu);
            if (other != run.counters.end())
                cpu += other->second.value * multiplier;
            m_latest[name] = full;
            m_units[full] = benchmark::GetTimeUnitString(run.time_unit);
            // A benchmark registered more than once keeps the samples of
            // every registration; the median of one registration's
            // repetitions would hide the others.
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    m_medians[full].push_back({run.GetAdjustedRealTime(), cpu});
                continue;
            }
            m_samples[full].push_back({run.GetAdjustedRealTime(), cpu});
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (Ratio const& ratio : m_ratios) {
            Sample const measured = median(ratio.measured);
            Sample const baseline = median(ratio.baseline);
            if (measured.wall > 0 && measured.cpu > 0 && baseline.wall > 0 && baseline.cpu > 0)
                std::printf("%s: %.2fx (by CPU time %.2fx)%s\n", ratio.label.c_str(), baseline.wall / measured.wall,
                            baseline.cpu / measured.cpu, detail(ratio, measured, baseline).c_str());
            else
                std::printf("%s: not measured\n", ratio.label.c_str());
        }
    }

    // A benchmark's (median) wall-clock time per iteration in its unit; 0 when it did not run.
    double wallTime(std::string const& name) const { return median(name).wall; }
    // Its (median) CPU time per iteration, other processes' included; 0 when it did not run.
    double cpuTime(std::string const& name) const { return median(name).cpu; }

    // A benchmark reported an error (a time-out, a wrong result).
    bool failed() const { return m_failed; }

    // The counter with another process's CPU seconds per iteration.
    static constexpr char const* OtherProcessCpu = "OtherProcessCpu";

private:
    struct Sample {
        double wall = 0;
        double cpu = 0;
    };

    // The median of each clock over every run of the benchmark (of the name
    // and arguments it ran with last), in every registration; over the
    // registrations' medians when the library reported no run itself.
    Sample median(std::string const& name) const
    {
        auto const latest = m_latest.find(name);
        if (latest == m_latest.end())
            return {};
        std::vector<Sample> const* samples = samplesOf(m_samples, latest->second);
        if (!samples)
            samples = samplesOf(m_medians, latest->second);
        if (!samples)
            return {};
        std::vector<double> wall;
        std::vector<double> cpu;
        for (Sample const& sample : *samples) {
            wall.push_back(sample.wall);
            cpu.push_back(sample.cpu);
        }
        return {middle(wall), middle(cpu)};
    }

    // The samples kept under the full name; null when there are none.
    static std::vector<Sample> const* samplesOf(std::map<std::string, std::vector<Sample>> const& kept,
                                                std::string const& full)
    {
        auto const found = kept.find(full);
        return found == kept.end() || found->second.empty() ? nullptr : &found->second;
    }

    static double middle(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        std::size_t const half = values.size() / 2;
        return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
    }

    // With more than one sample: how many, and the medians compared.
    std::string detail(Ratio const& ratio, Sample const& measured, Sample const& baseline) const
    {
        std::size_t const runs = std::min(count(ratio.measured), count(ratio.baseline));
        if (runs < 2)
            return {};
        auto const unit = [this](std::string const& name) { return m_units.at(m_latest.at(name)); };
        char text[240];
        std::snprintf(text, sizeof text, ", medians of %zu runs: wall %.4g %s against %.4g %s, CPU %.4g %s against %.4g %s",
                      runs, measured.wall, unit(ratio.measured).c_str(), baseline.wall, unit(ratio.baseline).c_str(),
                      measured.cpu, unit(ratio.measured).c_str(), baseline.cpu, unit(ratio.baseline).c_str());
        return text;
    }

    std::size_t count(std::string const& name) const
    {
        auto const latest = m_latest.find(name);
        if (latest == m_latest.end())
            return 0;
        auto const found = m_samples.find(latest->second);
        return found == m_samples.end() ? 0 : found->second.size();
    }

    std::vector<Ratio> m_ratios;
    // By the benchmark's full name: the samples its median is taken from.
    std::map<std::string, std::vector<Sample>> m_samples;
    // By full name: the medians that the library worked out over each
    // registration's repetitions.
    std::map<std::string, std::vector<Sample>> m_medians;
    // By full name: the unit of its times.
    std::map<std::string, std::string> m_units;
    // By function name: the full name it ran under last.
    std::map<std::string, std::string> m_latest;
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
