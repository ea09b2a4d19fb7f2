#include "ratio_reporter.h"

#include <gtest/gtest.h>

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each registration of a benchmark, in the order they are made (a program
// alternates a benchmark with its baseline by registering both again), and
// the times of its repetitions in seconds, the same on both clocks: the
// reporter's medians must come from every sample of a name.
struct RatioRegistration {
    char const* name;
    std::vector<double> seconds;
};

struct RatioReporterCase {
    char const* name;
    std::vector<char const*> flags;
    std::vector<RatioRegistration> registrations;
    // Seconds; the medians over every sample.
    double measured;
    double baseline;
    char const* printed;
};

std::vector<RatioReporterCase> const ratioReporterCases = {
    {"one registration each", {"--benchmark_repetitions=3"},
     {{"Measured", {1, 2, 9}}, {"Baseline", {10, 11, 12}}}, 2, 11,
     "Measured against baseline: 5.50x (by CPU time 5.50x), medians of 3 runs"},
    // The medians of the last registrations alone are 6 and 21 (3.50x).
    {"several registrations", {"--benchmark_repetitions=3"},
     {{"Measured", {1, 2, 9}}, {"Baseline", {10, 11, 12}}, {"Measured", {5, 6, 7}}, {"Baseline", {20, 21, 22}}},
     5.5, 16, "Measured against baseline: 2.91x (by CPU time 2.91x), medians of 6 runs"},
    {"several registrations of one run each", {},
     {{"Measured", {4}}, {"Baseline", {10}}, {"Measured", {2}}, {"Baseline", {30}}, {"Measured", {3}},
      {"Baseline", {20}}},
     3, 20, "Measured against baseline: 6.67x (by CPU time 6.67x), medians of 3 runs"},
    // Only the library's medians of each registration are reported: their
    // median stands in.
    {"several registrations, aggregates only", {"--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"},
     {{"Measured", {1, 2, 9}}, {"Baseline", {10, 11, 12}}, {"Measured", {5, 6, 7}}, {"Baseline", {20, 21, 22}}},
     4, 16, "Measured against baseline: 4.00x (by CPU time 4.00x)\n"},
};

void PrintTo(RatioReporterCase const& c, std::ostream* out)
{
    *out << c.name;
}

class RatioReporterTest : public ::testing::TestWithParam<RatioReporterCase>
{
protected:
    void TearDown() override { benchmark::ClearRegisteredBenchmarks(); }
};

TEST_P(RatioReporterTest, ComparesMediansOverEveryRegistration)
{
    RatioReporterCase const& c = GetParam();
    for (RatioRegistration const& registration : c.registrations) {
        auto const next = std::make_shared<std::size_t>(0);
        std::vector<double> const seconds = registration.seconds;
        benchmark::RegisterBenchmark(registration.name,
                                     [next, seconds](benchmark::State& state) {
                                         double const taken = seconds[*next % seconds.size()];
                                         ++*next;
                                         for (auto _ : state)
                                             state.SetIterationTime(taken);
                                         // The CPU time: the counter's, beside a trace of the thread's own.
                                         state.counters[RatioReporter::OtherProcessCpu] = taken;
                                     })
            ->UseManualTime()
            ->Iterations(1);
    }
    // The library keeps its flags from one run to the next: each run sets
    // those it depends on.
    std::vector<char*> arguments{const_cast<char*>("ratio_reporter_test"),
                                 const_cast<char*>("--benchmark_repetitions=1"),
                                 const_cast<char*>("--benchmark_report_aggregates_only=false")};
    for (char const* flag : c.flags)
        arguments.push_back(const_cast<char*>(flag));
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    RatioReporter reporter({{"Measured against baseline", "Measured", "Baseline"}});
    ::testing::internal::CaptureStdout();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::string const printed = ::testing::internal::GetCapturedStdout();

    EXPECT_FALSE(reporter.failed());
    EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    double const nanoseconds = 1e9;
    EXPECT_NEAR(reporter.wallTime("Measured"), c.measured * nanoseconds, 1e-6 * c.measured * nanoseconds);
    EXPECT_NEAR(reporter.wallTime("Baseline"), c.baseline * nanoseconds, 1e-6 * c.baseline * nanoseconds);
    // The thread's own CPU time adds a little to each sample.
    EXPECT_NEAR(reporter.cpuTime("Measured"), c.measured * nanoseconds, 1e-3 * c.measured * nanoseconds);
    EXPECT_NEAR(reporter.cpuTime("Baseline"), c.baseline * nanoseconds, 1e-3 * c.baseline * nanoseconds);
}

INSTANTIATE_TEST_SUITE_P(Registrations, RatioReporterTest, ::testing::ValuesIn(ratioReporterCases),
                         [](::testing::TestParamInfo<RatioReporterCase> const& info) {
                             std::string name;
                             for (char const* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
