/*
 * Checks the text that the debug functions and macros print, collected through DebugCapture, and
 * that the fatal forms end the process.
 */
#include <os/debug.h>

#include "debug_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Debug, InternalErrorPrintsAndReturns)
{
    DebugCapture debug;
    _gInternalError("Logic error: 'p' is FALSE", 12, "os/thing.cpp");
    EXPECT_EQ(debug.taken(), std::vector<std::string>{"Error Logic error: 'p' is FALSE at line 12 in file os/thing.cpp\n"});
}

TEST(Debug, DebugPrintCutsAt511AndAddsNoNewline)
{
    DebugCapture debug;
    _gDebugPrint("%s", std::string(700, 'q').c_str());
    _gDebugPrint("plain");
    auto const entries = debug.taken();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::string(511, 'q'));
    EXPECT_EQ(entries[1], "plain");
}

TEST(Debug, LogicMacrosReportTheExpression)
{
    DebugCapture debug;
    int value = 3;
    bool const held = G_LOGIC_ASSERT(value == 4);
    bool const trapped = G_LOGIC_TRAP(value == 3);
    EXPECT_FALSE(held);
    EXPECT_TRUE(trapped);
    // An assertion that holds prints nothing, so the three macro calls leave two entries.
    EXPECT_TRUE(G_LOGIC_ASSERT(value == 3));
    auto const entries = debug.taken();
    ASSERT_EQ(entries.size(), 2u);
    // rfind limited to position 0 tests for a prefix. The expected text stops before the line
    // number, so edits further up do not break it.
    EXPECT_EQ(entries[0].rfind("Error Logic error: 'value == 4' is FALSE at line ", 0), 0u) << entries[0];
    EXPECT_EQ(entries[1].rfind("Error Logic error: 'value == 3' is TRUE at line ", 0), 0u) << entries[1];
    EXPECT_NE(entries[0].find("debug_test.cpp"), std::string::npos);
}

TEST(DebugDeathTest, FatalFormsAbort)
{
    // EXPECT_DEATH runs its statement in a child process, so the abort does not end the test run,
    // and looks for the message in the child's stderr.
    EXPECT_DEATH(_gFatalError("m", 1, "f"), "Error m at line 1 in file f");
    EXPECT_DEATH({ int x = 0; G_ASSERT(x == 1); }, "Assert: 'x == 1' is FALSE");
    EXPECT_DEATH({ int x = 0; G_TRAP(x == 0); }, "Trap: 'x == 0' is TRUE");
}

} // namespace
