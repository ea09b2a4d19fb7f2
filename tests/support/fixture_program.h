#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A program made of steps written over test fixtures (the picture programs,
// the soak's halves): no test, and CTest never runs one. Each step is the
// fixture's set-up, the step's body and the fixture's tear-down, as a test
// case would run them, so that the fixtures' checks still say what went
// wrong; a failed check is printed and makes the program end non-zero.
//
//   FIXTURE_STEP(PanelScreenshot, EachPage) { ... }
//
// The program runs every step in the order of definition, or only those
// named on its command line ("EachPage" or "PanelScreenshot.EachPage").
namespace FixtureProgram {

struct Step {
    std::string fixture;
    std::string name;
    std::function<void()> run;
};

bool addStep(char const* fixture, char const* name, std::function<void()> run);
// Whether a fatal failure was reported since the count of reported results was `mark`.
bool fatalFailureSince(int mark);
int reportedResults();
// Runs the named steps (every one without names); 0 when each ran without a failure.
int runSteps(int argc, char** argv);

} // namespace FixtureProgram

#define QV_FIXTURE_STEP_CLASS(Fixture, Name) Fixture##_##Name##_Step

#define FIXTURE_STEP(Fixture, Name)                                                                          \
    class QV_FIXTURE_STEP_CLASS(Fixture, Name) : public Fixture                                              \
    {                                                                                                        \
    public:                                                                                                  \
        static void run()                                                                                    \
        {                                                                                                    \
            Fixture::SetUpTestSuite();                                                                       \
            {                                                                                                \
                QV_FIXTURE_STEP_CLASS(Fixture, Name) step;                                                   \
                int const mark = FixtureProgram::reportedResults();                                          \
                step.SetUp();                                                                                \
                if (!FixtureProgram::fatalFailureSince(mark))                                                \
                    step.TestBody();                                                                         \
                step.TearDown();                                                                             \
            }                                                                                                \
            Fixture::TearDownTestSuite();                                                                    \
        }                                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        void TestBody() override;                                                                            \
    };                                                                                                       \
    [[maybe_unused]] static bool const Fixture##_##Name##_added =                                            \
        FixtureProgram::addStep(#Fixture, #Name, &QV_FIXTURE_STEP_CLASS(Fixture, Name)::run);                \
    void QV_FIXTURE_STEP_CLASS(Fixture, Name)::TestBody()
