/*
 * Exercises the log table and its filter: which levels become rows, how rows are ordered, the cap
 * of 1000 entries, the critical alert, logging from several threads and the saved CSV file. Tests
 * either insert entries directly with prependMessage at fixed times, or log through
 * Logging::_gLog, in which case the rows show up only after the event loop has run. ModelSignalLog
 * records row signals as text such as "insert 0,0", and take() hands over what has gathered since
 * the previous take. Where an item model tester is attached, it ends the run on an inconsistent
 * model signal.
 */
#include <model_signal_log.h>

#include <models/log/log_filter_model.h>
#include <models/log/log_model.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <os/logging.h>

#include <process_events_until.h>
#include <qt_printers.h>
#include <rfc4180_reader.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace LogModelTestCases {

// A larger argument means a newer entry. The base is fixed, so the expected order never depends on
// the clock.
QDateTime logTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(1700000000 + seconds);
}

class LogModelTest : public ::testing::Test
{
protected:
    // Declared first because the tester and the signal log take its address: members are destroyed
    // in reverse order, so the model outlives both.
    LogModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ModelSignalLog changes{&model};
};

TEST_F(LogModelTest, OnlyTheUserVisibleLevelsAddRowsWithTheirNames)
{
    struct Case {
        unsigned int level;
        char const* name; // null: no row
    } const cases[] = {
        {6, nullptr},        {104, nullptr},  {127, nullptr},    {136, nullptr},     {128, "???"},  {129, "???"},
        {130, "Critical"},   {131, "Terse"},  {132, "Normal"},   {133, "Extended"}, {134, "Verbose"}, {135, "Debug"},
    };
    // Every entry has the same time, and the last one added goes first among equals, so row 0 is
    // the entry just added. Levels 128 to 135 add a row each; 127 and 136, just outside that
    // range, add none.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.level);
        int const before = model.rowCount();
        model.prependMessage(c.level, logTime(0), QStringLiteral("text"), true);
        if (!c.name) {
            EXPECT_EQ(model.rowCount(), before);
            continue;
        }
        ASSERT_EQ(model.rowCount(), before + 1);
        EXPECT_EQ(model.index(0, 1).data(), QVariant(QString::fromLatin1(c.name)));
        EXPECT_EQ(model.index(0, 2).data(LogModel::LevelRole), QVariant(c.level));
    }
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Timestamp")));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("Message")));
}

TEST_F(LogModelTest, EntriesAreInTimeOrderNewestFirstAndTheLastAddedFirstAmongEqualTimes)
{
    model.prependMessage(132, logTime(10), QStringLiteral("  ten \n"), true);
    model.prependMessage(132, logTime(30), QStringLiteral("thirty"), false);
    model.prependMessage(132, logTime(20), QStringLiteral("twenty"), true);
    model.prependMessage(132, logTime(20), QStringLiteral("twenty again"), true);
    // "thirty" goes above "ten" at row 0. "twenty" then fits between them at row 1, and "twenty
    // again", with an equal time, takes row 1 and pushes the earlier one down to row 2.
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"insert 0,0", "insert 0,0", "insert 1,1", "insert 1,1"}));
    EXPECT_EQ(modelRows(model, Qt::DisplayRole).size(), 4u);
    std::vector<QString> texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(model.index(row, 2).data().toString());
    // "  ten \n" reads back as "ten": white space around a message is dropped before it is shown.
    EXPECT_EQ(texts, (std::vector<QString>{"thirty", "twenty again", "twenty", "ten"}));
    EXPECT_EQ(model.index(0, 0).data(), QVariant(logTime(30)));
    EXPECT_EQ(model.index(0, 0).data(LogModel::LocalRole), QVariant(false));
}

TEST(LogModelCapTest, AFullTableKeepsTheNewestThousand)
{
    // Filled before the tester watches: its checks after each of the 1000
    // insertions would only repeat themselves.
    LogModel model;
    for (int i = 0; i < LogModel::maximumEntries; ++i)
        model.prependMessage(134, logTime(100 + i), QString::number(i), true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelSignalLog changes(&model);

    model.prependMessage(134, logTime(5000), QStringLiteral("newest"), true);
    // The new row goes in before the old one leaves, so the table briefly has 1001 rows and the
    // row removed is number 1000, the entry "0".
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"insert 0,0", "remove 1000,1000"}));
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.index(999, 2).data(), QVariant(QStringLiteral("1")));

    // The oldest entry left dates from logTime(101), so this one would sort below a full table. It
    // is dropped without any row signal, and its critical level does not count either.
    model.prependMessage(130, logTime(0), QStringLiteral("older than all"), true);
    EXPECT_TRUE(changes.take().empty());
    EXPECT_FALSE(model.criticalAlertRaised()) << "a dropped message raises no alert";
}

TEST_F(LogModelTest, OneCriticalAlertUntilAcknowledged)
{
    QSignalSpy alerts(&model, &LogModel::criticalAlert);
    model.prependMessage(130, logTime(1), QStringLiteral("first"), true);
    model.prependMessage(130, logTime(2), QStringLiteral("second"), true);
    model.acknowledgeCriticalAlert();
    model.acknowledgeCriticalAlert();
    model.prependMessage(130, logTime(3), QStringLiteral("third"), true);
    // "first" raises the alert and "second" finds it already raised, so it emits nothing. The
    // first acknowledgement emits false, the repeated one nothing, and "third" raises it again:
    // true, false, true.
    ASSERT_EQ(alerts.count(), 3);
    EXPECT_EQ(alerts[0][0], QVariant(true));
    EXPECT_EQ(alerts[1][0], QVariant(false));
    EXPECT_EQ(alerts[2][0], QVariant(true));
}

TEST_F(LogModelTest, RemovingRemoteMessagesRemovesEachRunFromTheTop)
{
    bool const local[] = {true, false, false, true, false};
    // Times fall as i grows, so row i holds message i and the array reads as the table from top to
    // bottom.
    for (int i = 0; i < 5; ++i)
        model.prependMessage(132, logTime(10 - i), QString::number(i), local[i]);
    changes.take();
    model.removeRemoteMessages();
    // Rows 1 and 2 form one run and go in a single removal. That moves the remote row 4 up to row
    // 2, hence the second "remove 2,2" in terms of the table at that moment.
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"remove 1,2", "remove 2,2"}));
    EXPECT_EQ(model.rowCount(), 2);
    model.removeRemoteMessages();
    EXPECT_TRUE(changes.take().empty());
}

TEST_F(LogModelTest, MessagesFromFourThreadsArriveInTimeOrderOnTheModelsThread)
{
    // A listener that logs must not hang the logging thread's sink.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [] { Logging::_gLog(6, "%s", "inserted"); });
    constexpr int perThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                Logging::_gLog(134, "thread %d message %d", t, i);
        });
    }
    // The threads are joined before this thread handles any events, so logging must finish without
    // waiting for the model to take the messages in.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(QvTest::processEventsUntil([this] { return model.rowCount() >= 4 * perThread; }));
    // The count stays exact although the listener logs too, because its level 6 adds no row.
    EXPECT_EQ(model.rowCount(), 4 * perThread);
    for (int row = 1; row < model.rowCount(); ++row)
        ASSERT_GE(model.index(row - 1, 0).data().toDateTime(), model.index(row, 0).data().toDateTime()) << row;
    // Starts one above the highest message number, 99, so a thread's first row passes. The strict
    // comparison below also rules out duplicates; with 400 rows in all, each message is there
    // exactly once.
    std::vector<int> lastSeen(4, perThread);
    // Newest first: each thread's messages appear in descending order.
    for (int row = 0; row < model.rowCount(); ++row) {
        // "thread 2 message 57" splits into four words, with the thread at index 1 and the message
        // number at index 3.
        QStringList const words = model.index(row, 2).data().toString().split(QLatin1Char(' '));
        ASSERT_EQ(words.size(), 4);
        int const thread = words[1].toInt();
        int const message = words[3].toInt();
        EXPECT_LT(message, lastSeen[std::size_t(thread)]);
        lastSeen[std::size_t(thread)] = message;
    }
}

TEST(LogModelBurstTest, ABurstIntoAFullTableKeepsTheNewestAndRaisesTheAlert)
{
    LogModel model;
    // Dated well before the present, so that the burst counts as newer and pushes all of these
    // out.
    for (int i = 0; i < LogModel::maximumEntries; ++i)
        model.prependMessage(134, logTime(-100000), QStringLiteral("old %1").arg(i), true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy alerts(&model, &LogModel::criticalAlert);
    // Logged on the model's own thread: all of it waits for the event loop.
    constexpr int burst = 1500;
    // Message 10 is the only critical one, and it is not among the last 1000, so it never stays in
    // the table.
    for (int i = 0; i < burst; ++i)
        Logging::_gLog(i == 10 ? 130 : 134, "  burst %d  ", i);
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&model] { return model.index(0, 2).data().toString() == QStringLiteral("burst 1499"); }));
    EXPECT_EQ(model.rowCount(), LogModel::maximumEntries);
    // Row 0 shows "burst 1499" and row 999 "burst 500", with the spaces around the logged text
    // gone.
    for (int row = 0; row < model.rowCount(); ++row)
        ASSERT_EQ(model.index(row, 2).data().toString(), QStringLiteral("burst %1").arg(burst - 1 - row));
    ASSERT_EQ(alerts.count(), 1) << "the critical message was pushed out, but it was logged";
    EXPECT_TRUE(model.criticalAlertRaised());
}

TEST(LogModelBurstTest, ABurstLongerThanTheTableAddsOnlyTheMessagesThatStay)
{
    LogModel model;
    for (int i = 0; i < LogModel::maximumEntries; ++i)
        model.prependMessage(134, logTime(-100000), QStringLiteral("old %1").arg(i), true);
    // Attached after the filling, so only the signals of the burst are recorded.
    ModelSignalLog changes(&model);
    for (int i = 0; i < 2500; ++i)
        Logging::_gLog(134, "burst %d", i);
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&model] { return model.index(0, 2).data().toString() == QStringLiteral("burst 2499"); }));
    // The 2500 messages come in as one insertion of the 1000 that stay, 1500 to 2499. The 1000 old
    // rows, pushed down to 1000 to 1999, then go in one removal.
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"insert 0,999", "remove 1000,1999"}));
    EXPECT_EQ(model.index(999, 2).data(), QVariant(QStringLiteral("burst 1500")));
}

TEST_F(LogModelTest, TheSavedLogReadsBackAsRfc4180)
{
    model.prependMessage(132, logTime(1), QStringLiteral("plain"), true);
    model.prependMessage(130, logTime(2), QStringLiteral("a,b"), true);
    model.prependMessage(134, logTime(3), QStringLiteral("say \"hi\""), false);
    model.prependMessage(133, logTime(4), QStringLiteral("two\nlines"), true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("log.csv"));
    ASSERT_TRUE(model.saveLog(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString const text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\"say \"\"hi\"\"\""))) << "a quote without a comma is quoted too";
    std::vector<QStringList> const records = QvTest::readRfc4180(text);
    // The header and four entries, newest first. The line break inside "two\nlines" is quoted, so
    // it does not start a sixth record.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], (QStringList{"Timestamp", "Level", "Message"}));
    EXPECT_EQ(records[1], (QStringList{logTime(4).toString(Qt::ISODateWithMs), "Extended", "two\nlines"}));
    EXPECT_EQ(records[2][2], QStringLiteral("say \"hi\""));
    EXPECT_EQ(records[3][2], QStringLiteral("a,b"));
    EXPECT_EQ(records[4], (QStringList{logTime(1).toString(Qt::ISODateWithMs), "Normal", "plain"}));

    EXPECT_FALSE(model.saveLog(dir.filePath(QStringLiteral("missing/folder/log.csv"))));
}

TEST_F(LogModelTest, TheFilterHidesDeeperLevelsAndRemoteMessagesWhileDisconnected)
{
    LogFilterModel filter(&model, nullptr);
    QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The level doubles as the time, so deeper levels are newer and sort higher; the remote entry
    // at 200 tops them all.
    for (unsigned int level = 130; level <= 135; ++level)
        model.prependMessage(level, logTime(level), QStringLiteral("local %1").arg(level), true);
    model.prependMessage(130, logTime(200), QStringLiteral("remote"), false);

    EXPECT_EQ(filter.columnCount(), 2) << "the level column is hidden";
    EXPECT_EQ(modelRows(filter).size(), 3u) << "levels 130 to 132, local only";
    // Rows are 132, 131 and 130 from the top. With the level column hidden, the message is column
    // 1 here, not 2 as in the source model.
    EXPECT_EQ(filter.index(2, 1).data(), QVariant(QStringLiteral("local 130")));

    filter.setConnected(true);
    // Being connected lets the remote entry in. It is critical, so the level limit does not hold
    // it back.
    EXPECT_EQ(filter.rowCount(), 4);
    EXPECT_EQ(filter.index(0, 1).data(), QVariant(QStringLiteral("remote")));
    filter.setLogLevel(135);
    EXPECT_EQ(filter.rowCount(), 7);

    // The oldest row is the local critical entry: bold and red. Row 1, the local debug entry, has
    // no font of its own.
    QModelIndex const critical = filter.index(filter.rowCount() - 1, 1);
    EXPECT_TRUE(critical.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(critical.data(Qt::ForegroundRole).value<QColor>(), HalcyteColours::red);
    EXPECT_FALSE(filter.index(0 + 1, 1).data(Qt::FontRole).isValid());
}

} // namespace LogModelTestCases
