/*
 * Checks the panel error table from database to rows, together with the side effects of a change:
 * log lines, one notification per panel and the sets of panels entering or leaving warning and
 * error. Helpers write panels and error lists to the database, and the change they return has to
 * be passed to the model by the test, unless opening the project is meant to find it. The fixture
 * records the model's signals and the notification callbacks in vectors, which tests clear between
 * steps. The last test puts the filter model on top and checks its order.
 */
#include "error_model_database.h"

#include <model_signal_log.h>

#include <models/errors/error_meta_types.h>
#include <models/errors/panel_error_filter_model.h>
#include <models/errors/panel_error_model.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QIcon>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace PanelErrorModelTestCases {

using Error = ErrorModelDatabaseTest::PanelError;

// The tests expect severity 3 for 0x0902, 0x0821 and 0x0824, severity 2 for 0x0901 and 0x0920,
// severity 1 for 0x0941 and severity 0 for 0x0810. Changing a code here changes the expected rows,
// texts and notifications.
constexpr quint16 sensorAlert = 0x0901;
constexpr quint16 sensorCritical = 0x0902;
constexpr quint16 calibrationFailed = 0x0821;
constexpr quint16 calibrationIncompatible = 0x0824;
constexpr quint16 fanSlow = 0x0920;
constexpr quint16 solvenorUnavailable = 0x0941;
constexpr quint16 invalidSignature = 0x0810;
constexpr quint16 blinkward = 0x0942;

// Gives four bytes with the highest first. For 1200 the hex digits 4b0 are padded to 000004b0 and
// become 00 00 04 b0.
QByteArray be32(quint32 value)
{
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
}

// The panel, the error's key and severity of each row.
std::vector<std::string> errorKeys(QAbstractItemModel const& model)
{
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QModelIndex const index = model.index(row, 0);
        PID const pid = index.data(AbstractErrorModel::KeyRole).value<PID>();
        // The id prints in hex without leading zeros, so instance 1 of 0x0821 on panel 5 with
        // severity 3 reads "5:821/1:3". Only roles of column 0 are read, which lets the filter
        // model use the same helper.
        rows.push_back(std::to_string(index.data(AbstractErrorModel::ObjectIdRole).toUInt()) + ":" +
                       QString::number(pid.id, 16).toStdString() + "/" + std::to_string(pid.instance) + ":" +
                       std::to_string(int(index.data(AbstractErrorModel::SeverityRole).value<SeverityLevel>())));
    }
    return rows;
}

struct RecordedNotification {
    QUuid id;
    NotificationController::SignalType type;
};

// Adds recorders for the model's set signal and for the notification controller to the database
// fixture. The controller is reached through static calls, so its callback has to be taken out
// again after each test.
class PanelErrorModelTest : public ErrorModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ErrorModelDatabaseTest::SetUp());
        QObject::connect(&model, &PanelErrorModel::errorsChanged, &model,
                         [this](bitvector a, bitvector b, bitvector c, bitvector d) {
                             errorsChanged.push_back({a, b, c, d});
                         });
        // The callback writes to this object's vector. The returned handle is kept because
        // TearDown needs it to remove the callback before that vector is destroyed.
        m_callback = NotificationController::installCallback(
            [this](QUuid const& id, NotificationController::SignalType type, void*) {
                notifications.push_back({id, type});
            },
            nullptr);
    }
    void TearDown() override
    {
        // Comes before the base teardown, so notifications sent during that teardown are no longer
        // recorded.
        NotificationController::removeCallback(m_callback);
        ErrorModelDatabaseTest::TearDown();
    }

    // Panels 2 (information), 5 (error and warning) and 9 (severity 0).
    void storeThreePanels()
    {
        // In each error the first number is the list, then come the code with its instance and the
        // value bytes. Ids are given as 5, 2, 9 and 0x0902 stands before 0x0901, while the rows
        // are expected in id and code order.
        addPanels({{5, makePanel(QStringLiteral("SN5"), {{0, PID(sensorCritical, 0), {}},
                                                          {0, PID(sensorAlert, 0), {}},
                                                          {1, PID(calibrationFailed, 1), QByteArray(12, '\x0F')}})},
                   {2, makePanel(QStringLiteral("SN2"), {{0, PID(solvenorUnavailable, 0), {}}})},
                   {9, makePanel(QStringLiteral("SN9"), {{1, PID(invalidSignature, 0), {}}})}});
    }

    // The model precedes its tester and signal log, as both are built on its address.
    PanelErrorModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ModelSignalLog changes{&model};
    // Each errorsChanged: cleared warning, set warning, cleared error, set error.
    std::vector<std::vector<bitvector>> errorsChanged;
    std::vector<RecordedNotification> notifications;

private:
    unsigned int m_callback = 0;
};

TEST_F(PanelErrorModelTest, ErrorTextsFillTheInstanceOnlyWhereTheTextTakesOne)
{
    // Texts count from 1 while instances count from 0, so instance 3 reads "Sensor 4". The 0x0801
    // text has no place for a number, and its instance 2 must leave no trace.
    struct Case {
        char const* name;
        PID pid;
        char const* text;
    } const cases[] = {
        {"sensor instance 0", PID(sensorAlert, 0), "Sensor 1 has reached alert temperature threshold"},
        {"sensor instance 3", PID(sensorAlert, 3), "Sensor 4 has reached alert temperature threshold"},
        {"no placeholder", PID(0x0801, 2), "Firmware is running on inauthentic hardware"},
        {"trailing blank kept", PID(0x0921, 0), "Fan 1 has stopped "},
        {"unknown code", PID(0x1234, 0), "Unknown error"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.getErrorText(c.pid), QString::fromLatin1(c.text));
    }
}

TEST_F(PanelErrorModelTest, OpeningListsEachPanelsBlockInIdOrderAndLogsEveryError)
{
    // Nothing is passed to the model here, so the rows, log lines and notification below all come
    // from opening.
    storeThreePanels();
    LogCapture log;
    model.onProjectOpened();

    EXPECT_EQ(changes.take(), (std::vector<std::string>{"reset"}));
    EXPECT_TRUE(errorsChanged.empty()) << "the state sets are filled at the next change only";
    // List 0 in PID order, then list 1.
    EXPECT_EQ(errorKeys(model), (std::vector<std::string>{"2:941/0:1", "5:901/0:2", "5:902/0:3", "5:821/1:3",
                                                          "9:810/0:0"}));
    // Instance 1 is shown as bank 2, and the twelve value bytes reach the value column unchanged.
    EXPECT_EQ(modelRows(model)[3], "Calibration bank 2 has failed to load from module|" + std::string(12, '\x0F'));

    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << "information icon";
    // Severity 0 gets a transparent colour where the information row has an icon. The value column
    // has no decoration at all.
    EXPECT_EQ(model.index(4, 0).data(Qt::DecorationRole), QVariant(QColor(Qt::transparent)));
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model.index(1, 0).data(Qt::ToolTipRole), model.index(1, 0).data(Qt::DisplayRole));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Alerts")));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Value")));

    std::vector<LogCapture::Entry> const lines = log.taken();
    // One line per row, in row order: panel 2 first, then panel 5's alert. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].level, 132u);
    EXPECT_EQ(lines[0].text, "00:12:34:56:78:ab (SN2) reported an error: Solvenor can only be enabled if there are "
                             "valid linearity curves, Nightveil is enabled and the panel is currently in a "
                             "Gravisk-enabled calibration bank.\n");
    EXPECT_EQ(lines[1].text, "00:12:34:56:78:ab (SN5) reported an error: Sensor 1 has reached alert temperature "
                             "threshold\n");

    // Only panel 5 is in warning or error: one notification, raised once and refreshed per error.
    ASSERT_FALSE(notifications.empty());
    QUuid const id = notifications.front().id;
    for (RecordedNotification const& n : notifications)
        EXPECT_EQ(n.id, id);
    std::shared_ptr<Notification> const stored = NotificationController::notification(id);
    ASSERT_NE(stored, nullptr);
    // Panel 5 has a warning and two errors, and the worst of them sets the notification's type and
    // wording.
    EXPECT_EQ(stored->type, Notification::Error);
    EXPECT_EQ(stored->text(), QStringLiteral("device SN5 is reporting errors."));
}

// Opening again over a listed table keeps the listed rows and adds each
// panel's new errors at the end of its own block, in the middle of the table
// as at its end.
TEST_F(PanelErrorModelTest, OpeningAgainAddsOnlyNewErrorsEachAtTheEndOfItsBlock)
{
    storeThreePanels();
    model.onProjectOpened();
    // The changes returned by these edits are not passed on, so the second opening has to find the
    // new errors by itself.
    setErrors(2, 0, {{0, PID(solvenorUnavailable, 0), {}}, {0, PID(sensorAlert, 1), {}}});
    setErrors(9, 0, {{0, PID(fanSlow, 0), be32(1200)}});
    addPanels({{12, makePanel(QStringLiteral("SN12"), {{1, PID(sensorCritical, 2), {}}})}});
    // Drops what the first opening sent, so the ids counted below belong to the second one.
    notifications.clear();

    model.onProjectOpened();
    // New errors are appended and not sorted in: on panel 2, 0x0901 follows 0x0941 although its
    // code is lower. It takes row 1 in the middle of the table, 0x0920 takes row 6 at the end of
    // panel 9's block, and the new panel 12 comes last.
    EXPECT_EQ(errorKeys(model),
              (std::vector<std::string>{"2:941/0:1", "2:901/1:2", "5:901/0:2", "5:902/0:3", "5:821/1:3", "9:810/0:0",
                                        "9:920/0:2", "12:902/2:3"}));
    EXPECT_EQ(model.index(6, 1).data(AbstractErrorModel::ValueRole).toUInt(), 1200u);

    // Panels 2, 5 and 9 are now in warning or error, and 12 too: 5 keeps its id.
    std::set<QUuid> ids;
    for (RecordedNotification const& n : notifications) {
        EXPECT_NE(n.type, NotificationController::Removed);
        ids.insert(n.id);
    }
    // Three of the four are new. Panel 2 had only an information and panel 9 only a severity 0
    // error before, so neither had a notification, and panel 12 did not exist. Panel 5 is the one
    // that reuses its id.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::count_if(notifications.begin(), notifications.end(),
                            [](RecordedNotification const& n) { return n.type == NotificationController::Added; }),
              3);
}

TEST_F(PanelErrorModelTest, ChangesReportTheStateSetsAndABytesOnlyChangeAsOneValueCell)
{
    // Panel 7 starts without errors and so has no row. Panel 3 holds row 0, which puts panel 7's
    // first error at row 1.
    addPanels({{3, makePanel(QStringLiteral("SN3"), {{0, PID(sensorAlert, 0), {}}})},
               {7, makePanel(QStringLiteral("SN7"), {})}});
    model.onProjectOpened();
    changes.take();

    model.onPanelArrayChange(setErrors(7, 0, {{0, PID(fanSlow, 1), be32(1200)}}));
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"insert 1,1"}));
    ASSERT_EQ(errorsChanged.size(), 1u);
    // The lowest bit set is 7, so panel 3 is absent although it has been in warning since opening.
    // A change reports only on the panels it touches.
    EXPECT_EQ(errorsChanged.front()[1].find_first(), 7u) << "panel 7 set warning";
    errorsChanged.clear();
    EXPECT_EQ(model.index(1, 1).data().toUInt(), 1200u);
    EXPECT_EQ(model.index(1, 0).data(), QVariant(QStringLiteral("Fan 2 is running slow")));

    model.onPanelArrayChange(setErrors(7, 0, {{0, PID(fanSlow, 1), be32(900)}}));
    // Same code and instance with other bytes is the same error, so the row stays and only its
    // value cell is announced. The severity is unchanged too, which is why no state sets follow.
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"data 1,1-1,1 259 0"}));
    EXPECT_TRUE(errorsChanged.empty());
    EXPECT_EQ(model.index(1, 1).data(AbstractErrorModel::ValueRole).toUInt(), 900u);

    // Panel 3 gains an error: it enters the error set; an insertion at the end of its block.
    model.onPanelArrayChange(setErrors(3, 0, {{0, PID(sensorAlert, 0), {}}, {0, PID(sensorCritical, 0), {}}}));
    // Panel 3 held only row 0, so its second error enters at row 1 and moves panel 7's row to 2.
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"insert 1,1"}));
    ASSERT_EQ(errorsChanged.size(), 1u);
    std::vector<bitvector> sets = errorsChanged.front();
    errorsChanged.clear();
    EXPECT_EQ(sets[1].count(), 1u) << "set warning: panel 3, first seen in a change";
    EXPECT_EQ(sets[3].find_first(), 3u) << "set error";

    // The panel was in both sets, so removing it has to clear both, and its two adjacent rows go
    // in one removal.
    model.onPanelArrayChange(removePanels({3}));
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"remove 0,1"}));
    ASSERT_EQ(errorsChanged.size(), 1u);
    sets = errorsChanged.front();
    EXPECT_EQ(sets[0].find_first(), 3u) << "cleared warning";
    EXPECT_EQ(sets[2].find_first(), 3u) << "cleared error";
    EXPECT_EQ(errorKeys(model), (std::vector<std::string>{"7:920/1:2"}));
}

TEST_F(PanelErrorModelTest, ANotificationStaysUntilThePanelsLastErrorGoes)
{
    // Two instances of one code are two separate errors, so clearing one leaves the panel in
    // warning.
    addPanels({{4, makePanel(QStringLiteral("SN4"), {{0, PID(sensorAlert, 0), {}}, {0, PID(sensorAlert, 1), {}}})}});
    model.onProjectOpened();
    ASSERT_FALSE(notifications.empty());
    QUuid const id = notifications.back().id;
    EXPECT_EQ(NotificationController::notification(id)->text(), QStringLiteral("device SN4 is reporting warnings."));
    notifications.clear();

    LogCapture log;
    model.onPanelArrayChange(setErrors(4, 0, {{0, PID(sensorAlert, 1), {}}}));
    EXPECT_TRUE(notifications.empty()) << "one of two errors cleared: the notification stays as it was";
    // Reading this log does not empty it, unlike the signal log's take, so the same entry can be
    // read again below.
    ASSERT_EQ(log.taken().size(), 1u);
    EXPECT_EQ(log.taken()[0].level, 134u);
    EXPECT_EQ(log.taken()[0].text, "00:12:34:56:78:ab (SN4) cleared an error: Sensor 1 has reached alert temperature "
                                   "threshold\n");

    model.onPanelArrayChange(setErrors(4, 0, {}));
    EXPECT_EQ(model.rowCount(), 0);
    // Removal is the only event: the notification is not refreshed with an empty state first.
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].type, NotificationController::Removed);
    EXPECT_FALSE(NotificationController::exists(id));
}

TEST_F(PanelErrorModelTest, ARemovedPanelLogsNothingAndAnUnknownCodeStillGivesARow)
{
    // The byte given with an unknown code is not shown. The value cell stays empty and the value
    // role invalid, since the code gives no way to read it.
    addPanels({{1, makePanel(QStringLiteral("SN1"), {{0, PID(0x1234, 0), QByteArray("x")}})}});
    model.onProjectOpened();
    EXPECT_EQ(modelRows(model), (std::vector<std::string>{"Unknown error|"}));
    EXPECT_EQ(model.index(0, 0).data(AbstractErrorModel::SeverityRole).value<SeverityLevel>(), SeverityLevel::None);
    EXPECT_FALSE(model.index(0, 0).data(AbstractErrorModel::ValueRole).isValid());

    LogCapture log;
    // The row goes without a "cleared an error" line, whereas emptying the list of a panel that
    // stays does log one.
    model.onPanelArrayChange(removePanels({1}));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(log.taken().empty());
}

TEST_F(PanelErrorModelTest, AnyPanelHasErrorLooksAtInstanceZeroOnly)
{
    addPanels({{6, makePanel(QStringLiteral("SN6"), {{0, PID(blinkward, 1), {}}})}});
    model.onProjectOpened();
    EXPECT_FALSE(model.anyPanelHasError(ToskelProtocol::PID_ERROR_BLINKWARD_EXPOSURE));
    // This goes into list 1 while the first error was in list 0, so the lookup covers both lists
    // and instance 0 alone decides.
    model.onPanelArrayChange(setErrors(6, 1, {{1, PID(blinkward, 0), {}}}));
    EXPECT_TRUE(model.anyPanelHasError(ToskelProtocol::PID_ERROR_BLINKWARD_EXPOSURE));
}

TEST_F(PanelErrorModelTest, ClosingEmptiesTheTableWithoutSignals)
{
    storeThreePanels();
    model.onProjectOpened();
    changes.take();
    model.onProjectClosed();
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"reset"}));
    EXPECT_EQ(model.rowCount(), 0);
    // The panels' states are dropped silently on closing, so listeners to the set signal hear
    // nothing and get only the table reset.
    EXPECT_TRUE(errorsChanged.empty());
}

TEST_F(PanelErrorModelTest, TheFilterShowsOnePanelWorstFirstThenByPid)
{
    // Unfiltered, panel 1 reads 824, 901, 941 from list 0 and then 821/0 and 821/1 from list 1.
    // Sorting has to mix the two lists. Panel 2's error is as severe as panel 1's worst and shows
    // that the filter goes by panel.
    addPanels({{1, makePanel(QStringLiteral("SN1"), {{0, PID(solvenorUnavailable, 0), {}},
                                                      {0, PID(sensorAlert, 0), {}},
                                                      {0, PID(calibrationIncompatible, 0), {}},
                                                      {1, PID(calibrationFailed, 1), {}},
                                                      {1, PID(calibrationFailed, 0), {}}})},
               {2, makePanel(QStringLiteral("SN2"), {{0, PID(sensorCritical, 0), {}}})}});
    model.onProjectOpened();
    PanelErrorFilterModel filter;
    // Attached before the source model is set, so it checks the consistency of that switch and of
    // the later change of panel as well.
    QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setSourceModel(&model);
    EXPECT_EQ(filter.rowCount(), 0) << "no panel set";
    filter.setPanelId(1);
    // Severity 3 comes first with 821 before 824, and equal codes are ordered by instance.
    // Severities 2 and 1 follow.
    EXPECT_EQ(errorKeys(filter),
              (std::vector<std::string>{"1:821/0:3", "1:821/1:3", "1:824/0:3", "1:901/0:2", "1:941/0:1"}));
}

} // namespace PanelErrorModelTestCases
