/*
 * Follows messages from the logging calls through installed sinks to their final form. Most tests
 * create a LogCapture, log something and compare the levels and texts that arrived; DebugCapture
 * does the same for debug output. The sink must be in place before the call, because a message
 * logged with no sink is dropped. Sinks are shared by the whole process, so each test has to leave
 * none behind: some remove theirs by hand, while LogFile removes its own on destruction.
 */
#include <os/debug.h>
#include <os/log_batch.h>
#include <os/log_file.h>
#include <os/logging.h>
#include <os/logging_message_handler.h>
#include <os/qt_message_routing.h>

#include "debug_capture.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Logging::_gLog;

namespace {

// Shared by the parameterized test and the batch test. The name becomes part of a gtest test name,
// so it may hold only letters and digits.
struct RuleCase {
    char const* name;
    unsigned int level;
    std::string text;
    std::string expected;
};

class LoggingRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LoggingRules, FormatsAsTheNewlineRuleSays)
{
    RuleCase const& c = GetParam();
    LogCapture capture;
    // Passing the text through "%s" keeps any percent sign in a case from being read as a format.
    _gLog(c.level, "%s", c.text.c_str());
    auto const entries = capture.taken();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, c.level);
    EXPECT_EQ(entries[0].text, c.expected);
}

// A formatted message holds at most 511 characters. 600 are cut to 511 with no room for a newline,
// while 510 leave room for exactly one. Levels 104 and 111 get no newline, but 112 does again.
// Empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoggingRules,
    ::testing::Values(
        RuleCase{"ShortGetsNewline", 134, "abc", "abc\n"},
        RuleCase{"NewlineKept", 134, "abc\n", "abc\n"},
        RuleCase{"EmptyStaysEmpty", 134, "", ""},
        RuleCase{"CutAt511WithoutNewline", 134, std::string(600, 'x'), std::string(511, 'x')},
        RuleCase{"ExactlyFiveHundredTenGetsNewline", 3, std::string(510, 'y'), std::string(510, 'y') + "\n"},
        RuleCase{"TraceZeroNoNewline", 104, "abc", "abc"},
        RuleCase{"TraceSevenNoNewline", 111, "abc", "abc"},
        RuleCase{"LevelOneTwelveIsNotTrace", 112, "abc", "abc\n"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(Logging, QStringTextIsVerbatimLatin1)
{
    LogCapture capture;
    // The QString overload does not format, so %d survives. U+00E9 becomes the single byte E9, and
    // U+4E2D, which Latin-1 lacks, becomes a question mark. The newline rule still applies.
    _gLog(134, QStringLiteral("100%d \u00e9 \u4e2d"));
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"100%d \xe9 ?\n"});
}

// The user data must point to a live vector of int; its size then equals the number of calls.
void countingSink(unsigned int, long, char const*, void* userData)
{
    (*static_cast<std::vector<int>*>(userData)).push_back(1);
}

TEST(Logging, SinkPairsAreUniqueAndOrderedByUserData)
{
    // Two user data of one function are called in the order of their addresses.
    std::vector<int> calls[2];
    std::vector<int>* low = &calls[0];
    std::vector<int>* high = &calls[1];
    // Static, so that the lambda can use it without a capture; only a lambda without captures
    // converts to a plain function pointer. It outlives the test run, hence the clear when the
    // test is repeated.
    static std::vector<std::vector<int>*> order;
    order.clear();
    auto ordered = [](unsigned int, long, char const*, void* userData) {
        order.push_back(static_cast<std::vector<int>*>(userData));
    };
    Logging::LogCallback fn = ordered;
    // The higher address is installed first, so the expected order cannot come from the order of
    // installation.
    Logging::installLogCallback(fn, high);
    Logging::installLogCallback(fn, low);
    Logging::installLogCallback(fn, low); // already present: no second call
    _gLog(6, "x");
    Logging::removeLogCallback(fn, low);
    Logging::removeLogCallback(fn, low); // absent: nothing changes
    _gLog(6, "y");
    Logging::removeLogCallback(fn, high);
    _gLog(6, "z");
    // "x" reaches low and then high, "y" only high, and "z" nobody.
    EXPECT_EQ(order, (std::vector<std::vector<int>*>{low, high, high}));

    std::vector<int> counted;
    Logging::installLogCallback(&countingSink, &counted);
    Logging::installLogCallback(&countingSink, &counted);
    _gLog(6, "once");
    // One removal undoes both installs, and it must come before counted goes out of scope.
    Logging::removeLogCallback(&countingSink, &counted);
    EXPECT_EQ(counted.size(), 1u);
}

TEST(Logging, NoSinkDiscards)
{
    // With no sink a message goes nowhere, not to the debug output, and is
    // not kept for a sink installed later.
    DebugCapture debug;
    _gLog(134, "nobody listens %d", 1);
    LogCapture capture;
    _gLog(134, "heard %d", 2);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"heard 2\n"});
    EXPECT_EQ(debug.taken(), std::vector<std::string>{});
}

TEST(Logging, BatchHandsOverOnFlushAsSeparateMessages)
{
    // Each message of a batch is formatted as _gLog formats it.
    std::vector<RuleCase> const cases{{"ShortGetsNewline", 134, "abc", "abc\n"},
                                      {"CutAt511WithoutNewline", 134, std::string(600, 'x'), std::string(511, 'x')},
                                      {"TraceZeroNoNewline", 104, "abc", "abc"},
                                      {"EmptyStaysEmpty", 3, "", ""}};
    LogCapture capture;
    {
        // The inner scope matters: "last 1" is added after the flush and is handed over only when
        // the batch is destroyed.
        Logging::LogBatch batch;
        for (RuleCase const& c : cases)
            batch.add(c.level, "%s", c.text.c_str());
        EXPECT_TRUE(capture.taken().empty());
        batch.flush();
        ASSERT_EQ(capture.taken().size(), cases.size());
        batch.add(6, "last %d", 1);
        // Still the old count, so adding alone delivers nothing. Reading the capture does not
        // empty it, which lets later checks count from the start.
        EXPECT_EQ(capture.taken().size(), cases.size());
    }
    auto const entries = capture.taken();
    ASSERT_EQ(entries.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(entries[i].level, cases[i].level) << cases[i].name;
        EXPECT_EQ(entries[i].text, cases[i].expected) << cases[i].name;
    }
    EXPECT_EQ(entries.back().text, "last 1\n");
}

TEST(Logging, BatchWithoutSinkKeepsNothing)
{
    // Holds only if the tests run before this one removed their sinks.
    EXPECT_FALSE(Logging::hasSinks());
    Logging::LogBatch batch;
    batch.add(134, "nobody listens %d", 1);
    // The message is dropped when it is added, not at the flush, so the sink installed next
    // receives nothing.
    EXPECT_EQ(batch.size(), 0u);
    LogCapture capture;
    EXPECT_TRUE(Logging::hasSinks());
    batch.flush();
    EXPECT_TRUE(capture.taken().empty());
}

TEST(Logging, DebugCallbackFormsEachKindOfLevel)
{
    DebugCapture debug;
    // 131 is an error (131 AND 7 = 3) in the user-visible range.
    Logging::debugCallbackFunc(131, 0, "m", nullptr);
    // Level 104 gets the TRACE prefix, while 105 passes the text through bare.
    Logging::debugCallbackFunc(104, 0, "abc", nullptr);
    Logging::debugCallbackFunc(105, 0, "abc", nullptr);
    Logging::debugCallbackFunc(7, 0, "d", nullptr);
    EXPECT_EQ(debug.taken(), (std::vector<std::string>{"Log[error] m", "TRACE abc", "abc", "Log[debug] d"}));
}

TEST(Logging, DebugTraceLogsAtTraceLevel)
{
    LogCapture capture;
    _gDebugTrace(3, "t%d", 9);
    auto const entries = capture.taken();
    ASSERT_EQ(entries.size(), 1u);
    // The trace number is added to the base level 104, so 3 gives 107. That lies in the trace
    // range, hence no newline in the text.
    EXPECT_EQ(entries[0].level, 107u);
    EXPECT_EQ(entries[0].text, "t9");
}

TEST(Logging, MessageHandlerLogsAtItsLevel)
{
    LogCapture capture;
    LoggingMessageHandler handler(133);
    // The percent sign must come out unchanged, so the handler may not use the message as a format
    // string.
    handler.handleStringMessage(QStringLiteral("50% done"));
    handler.handleCaptionedMessage(QStringLiteral("Pack"), QStringLiteral("loaded"));
    auto const entries = capture.taken();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, 133u);
    EXPECT_EQ(entries[0].text, "50% done\n");
    EXPECT_EQ(entries[1].text, "[Pack] loaded\n");
}

TEST(LogFile, WritesStampedLinesAndRemovesItselfOnDestruction)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("app.log"));
    {
        LogFile file(path, false);
        ASSERT_TRUE(file.isOpen());
        _gLog(134, "first");
    }
    _gLog(134, "after destruction"); // must not reach the destroyed file
    {
        // Opening with true appends, so the line from the first LogFile is still there when the
        // file is read back.
        LogFile file(path, true);
        _gLog(134, "second");
    }
    QFile read(path);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = read.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest
    // Only the end is compared, because the stamp in front changes from run to run.
    EXPECT_TRUE(lines[0].endsWith(" - first")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" - second")) << lines[1].toStdString();
}

TEST(LogFile, UnopenableFileInstallsNoSink)
{
    QTemporaryDir dir;
    // The parent folders do not exist, so opening fails. Logging afterwards must neither write nor
    // crash.
    LogFile file(dir.filePath(QStringLiteral("missing/folder/app.log")), false);
    EXPECT_FALSE(file.isOpen());
    _gLog(134, "nothing written");
    EXPECT_EQ(file.size(), 0);
}

TEST(QtMessageRouting, CriticalIsLoggedWarningsDropped)
{
    LogCapture capture;
    QMessageLogContext context("a.cpp", 7, "f", "default");
    Logging::qtMessageHandler(QtWarningMsg, context, QStringLiteral("w"));
    Logging::qtMessageHandler(QtDebugMsg, context, QStringLiteral("d"));
    Logging::qtMessageHandler(QtInfoMsg, context, QStringLiteral("i"));
    Logging::qtMessageHandler(QtCriticalMsg, context, QStringLiteral("x"));
    QMessageLogContext bare;
    Logging::qtMessageHandler(QtCriticalMsg, bare, QStringLiteral("y"));
    auto const entries = capture.taken();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, 130u);
    EXPECT_EQ(entries[0].text, "QMessage Critical: x(a.cpp:7,f)\n");
    EXPECT_EQ(entries[1].text, "QMessage Critical: y(:0,)\n");
}

// The DeathTest suffix makes gtest run this suite before the others. The statement runs in a child
// process, so the abort does not end the test program, and the empty pattern accepts any error
// output.
TEST(QtMessageRoutingDeathTest, FatalAborts)
{
    EXPECT_DEATH(
        {
            QMessageLogContext context("b.cpp", 3, "g", "default");
            Logging::qtMessageHandler(QtFatalMsg, context, QStringLiteral("boom"));
        },
        "");
}

} // namespace
