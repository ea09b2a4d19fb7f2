/*
 * Keeps a list of named steps, runs those the command line picks, and turns the checks they report
 * into an exit code. Steps must be added before main calls runSteps. No test case is running then,
 * so checks gather in one shared result, and each step is judged by the parts added since its
 * starting mark.
 */
#include "fixture_program.h"

#include "offscreen_leak_suppressions.h"

#ifdef QV_FIXTURE_PROGRAM_GUI
#include <QApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace FixtureProgram {

namespace {

// Built on first use, so addStep also works from a static initializer that runs before main.
std::vector<Step>& steps()
{
    static std::vector<Step> list;
    return list;
}

// Checks reported outside a running test case land in the unit test's own result.
testing::TestResult const& results()
{
    return testing::UnitTest::GetInstance()->ad_hoc_test_result();
}

bool failedSince(int mark)
{
    // Parts are only appended: with mark 3 and a total of 5, parts 3 and 4 are the step's own.
    for (int i = mark; i < results().total_part_count(); ++i) {
        if (results().GetTestPartResult(i).failed())
            return true;
    }
    return false;
}

bool named(Step const& step, int argc, char** argv)
{
    if (argc < 2)
        return true;
    for (int i = 1; i < argc; ++i) {
        std::string const name = argv[i];
        // A bare name picks the steps of that name in every fixture.
        if (name == step.name || name == step.fixture + '.' + step.name)
            return true;
    }
    return false;
}

} // namespace

bool addStep(char const* fixture, char const* name, std::function<void()> run)
{
    steps().push_back({fixture, name, std::move(run)});
    return true;
}

int reportedResults()
{
    return results().total_part_count();
}

bool fatalFailureSince(int mark)
{
    for (int i = mark; i < results().total_part_count(); ++i) {
        if (results().GetTestPartResult(i).fatally_failed())
            return true;
    }
    return false;
}

int runSteps(int argc, char** argv)
{
    int failed = 0;
    int ran = 0;
    for (Step const& step : steps()) {
        if (!named(step, argc, argv))
            continue;
        ++ran;
        int const mark = reportedResults();
        step.run();
        bool const bad = failedSince(mark);
        std::printf("%s %s.%s\n", bad ? "FAILED" : "done", step.fixture.c_str(), step.name.c_str());
        // Flushed so that the line survives a crash in a later step.
        std::fflush(stdout);
        failed += bad ? 1 : 0;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no step of this program is named so; its steps:\n");
        for (Step const& step : steps())
            std::fprintf(stderr, "  %s.%s\n", step.fixture.c_str(), step.name.c_str());
        return 2;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace FixtureProgram

int main(int argc, char** argv)
{
    // Set before QApplication, which reads it when constructed; a value already in the environment
    // wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The fixtures' checks print through GoogleTest's reporter.
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QV_FIXTURE_PROGRAM_GUI
    QApplication app(argc, argv);
#endif
    return FixtureProgram::runSteps(argc, argv);
}
