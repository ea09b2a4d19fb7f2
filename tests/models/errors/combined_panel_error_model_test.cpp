/*
 * Checks the model that joins panel errors and fixture errors into one list and reports the
 * severity of each panel. The tests write to the database through the base class and then pass the
 * returned change to a model by hand, since storing alone informs none of them. Severity reports
 * are collected in order as lists of panel and severity, so a test can tell how many were sent as
 * well as what they said. The filter on top, which shows a single panel, is checked too.
 */
#include "error_model_database.h"

#include <model_signal_log.h>

#include <models/errors/combined_panel_error_filter_model.h>
#include <models/errors/combined_panel_error_model.h>
#include <models/errors/error_meta_types.h>
#include <models/errors/fixture_error_model.h>
#include <models/errors/panel_error_model.h>

#include <qt_printers.h>

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace CombinedPanelErrorModelTestCases {

using Severities = std::vector<std::pair<unsigned int, SeverityLevel>>;

constexpr SeverityLevel none = SeverityLevel::None;
constexpr SeverityLevel information = SeverityLevel::Information;
constexpr SeverityLevel warning = SeverityLevel::Warning;
constexpr SeverityLevel error = SeverityLevel::Error;

FixtureError fixtureError(unsigned int fixtureId, int type)
{
    return FixtureError{fixtureId, FixtureErrorType(type)};
}

// The panel and the key of each row: a PID as "pid:id/instance", a fixture error as "fixture:type".
std::vector<std::string> combinedKeys(QAbstractItemModel const& model)
{
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QModelIndex const index = model.index(row, 0);
        QVariant const key = index.data(AbstractErrorModel::KeyRole);
        std::string text = std::to_string(index.data(AbstractErrorModel::ObjectIdRole).toUInt()) + " ";
        // The type of the key tells which source a row came from, and everything that is not a PID
        // is read as a fixture error type. The id is printed in hex without leading zeros:
        // PID(0x0901, 2) on panel 1 becomes "1 pid:901/2".
        if (key.userType() == qMetaTypeId<PID>())
            text += "pid:" + QString::number(key.value<PID>().id, 16).toStdString() + "/" +
                    std::to_string(key.value<PID>().instance);
        else
            text += "fixture:" + std::to_string(int(key.value<FixtureErrorType>()));
        rows.push_back(text);
    }
    return rows;
}

class CombinedPanelErrorModelTest : public ErrorModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ErrorModelDatabaseTest::SetUp());
        // Connected before any project is opened, so that the report sent on opening is caught as
        // well.
        QObject::connect(&combined, &CombinedPanelErrorModel::errorSeverityChanged, &combined,
                         [this](Severities const& changes) { reported.push_back(changes); });
    }

    // Panel 1 warns and its fixture 10 has a cabling error; panel 2 informs
    // (fixture 20); panel 3 has nothing.
    void openProject()
    {
        addPanels({{1, makePanel(QStringLiteral("SN1"), {{0, PID(0x0901, 0), {}}})},
                   {2, makePanel(QStringLiteral("SN2"), {{0, PID(0x0941, 0), {}}})},
                   {3, makePanel(QStringLiteral("SN3"), {})}});
        // Pairs of fixture and panel: fixture 10 sits on panel 1 and fixture 20 on panel 2.
        storeConfigured({{10, 1}, {20, 2}});
        // The returned changes are dropped here because the models read the stored state when they
        // open.
        storeFixtureErrors({{fixtureError(10, 2), QStringLiteral("cabling")}});
        // In the platform configuration's order.
        combined.onProjectOpened();
        fixtureErrors.onProjectOpened();
        panelErrors.onProjectOpened();
    }

    // The two sources are declared before the combined model, which takes their addresses, and so
    // they are destroyed after it.
    PanelErrorModel panelErrors;
    FixtureErrorModel fixtureErrors;
    CombinedPanelErrorModel combined{&panelErrors, &fixtureErrors, nullptr};
    // Follows the model's signals through the whole test and aborts the run when they do not fit
    // its rows.
    QAbstractItemModelTester tester{&combined, QAbstractItemModelTester::FailureReportingMode::Fatal};
    std::vector<Severities> reported;
};

TEST_F(CombinedPanelErrorModelTest, OpeningReportsEveryPanelOnceWithTheWorseOfBothSources)
{
    openProject();
    // Three models are opened, but the listener gets a single report. It names panel 3 too,
    // although that panel has no errors.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (Severities{{1, error}, {2, information}, {3, none}}));
    EXPECT_EQ(combined.getErrorSeverity(1), error) << "a warning of its own, a cabling error of its fixture";
    EXPECT_EQ(combined.getErrorSeverity(2), information);
    // The rows are not sorted by severity: the panels' own errors come first, then the fixture
    // errors. The row of fixture 10 carries the id of its panel, 1.
    EXPECT_EQ(combinedKeys(combined), (std::vector<std::string>{"1 pid:901/0", "2 pid:941/0", "1 fixture:2"}));
    EXPECT_EQ(combined.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Alerts")));
}

TEST_F(CombinedPanelErrorModelTest, OpeningWithoutFixtureErrorsReportsEachPanelsWorstOwnError)
{
    // Only the panel error model resets: the severities come from its walk.
    addPanels({{1, makePanel(QStringLiteral("SN1"), {{0, PID(0x0941, 0), {}}, {1, PID(0x0901, 2), {}}})},
               {2, makePanel(QStringLiteral("SN2"), {{0, PID(0x0902, 0), {}}, {1, PID(0x0941, 1), {}}})},
               {4, makePanel(QStringLiteral("SN4"), {})}});
    storeConfigured({{10, 1}});
    combined.onProjectOpened();
    fixtureErrors.onProjectOpened();
    panelErrors.onProjectOpened();
    ASSERT_EQ(reported.size(), 1u);
    // The worst error is the second one on panel 1 and the first one on panel 2, so taking simply
    // the first or the last would fail. Id 3 is not in use and is not reported.
    EXPECT_EQ(reported[0], (Severities{{1, warning}, {2, error}, {4, none}}));

    // Opened again over the same panels, nothing has changed.
    panelErrors.onProjectOpened();
    // The walk finds the same severities again, and without a difference no report is sent.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(combined.getErrorSeverity(2), error);
}

TEST_F(CombinedPanelErrorModelTest, ClearingTheFixtureErrorReportsThePanelsOwnSeverity)
{
    openProject();
    reported.clear();
    fixtureErrors.onFixtureErrorsChange(storeFixtureErrors({}));
    ASSERT_EQ(reported.size(), 1u);
    // Panel 1 drops from error to the warning of its own PID 0x0901. Panels 2 and 3 keep their
    // severity and are left out.
    EXPECT_EQ(reported[0], (Severities{{1, warning}}));

    fixtureErrors.onFixtureErrorsChange(storeFixtureErrors({{fixtureError(20, 1), QVariant()}}));
    ASSERT_EQ(reported.size(), 2u);
    // Fixture 20 belongs to panel 2, which rises from information to error.
    EXPECT_EQ(reported[1], (Severities{{2, error}}));
}

TEST_F(CombinedPanelErrorModelTest, ARemovedPanelIsErasedWithoutAReport)
{
    openProject();
    reported.clear();
    panelErrors.onPanelArrayChange(removePanels({2}));
    EXPECT_TRUE(reported.empty());
    // An unknown panel reads as none, so this value alone does not tell a removed panel from one
    // without errors.
    EXPECT_EQ(combined.getErrorSeverity(2), none);

    // A panel that gains an error is reported.
    panelErrors.onPanelArrayChange(setErrors(3, 0, {{0, PID(0x0902, 0), {}}}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (Severities{{3, error}}));
}

TEST_F(CombinedPanelErrorModelTest, TheConfiguredFilterRunsAgainOnlyWhenAPanelIdChanges)
{
    openProject();
    ConfiguredFixtureErrorModel& configured = *combined.configuredFixtureErrorModel();
    fixtureErrors.onFixtureErrorsChange(
        storeFixtureErrors({{fixtureError(10, 2), QVariant()}, {fixtureError(30, 1), QVariant()}}));
    EXPECT_EQ(configured.rowCount(), 1) << "fixture 30 is not configured";

    // Fixture 30 is now stored as configured, but the change handed over keeps every panel.
    storeConfigured({{10, 1}, {20, 2}, {30, 3}});
    ConfiguredFixtures::FixtureData onPanel;
    onPanel.panelId = 1;
    ConfiguredFixtures::FixtureData same = onPanel;
    // A real change of the fixture's data, but one that leaves its panel id alone.
    same.maxFrameRate = 60;
    ConfiguredFixtureChanges kept;
    // Each entry holds the fixture id, the data before and the data after.
    kept.changed.emplace_back(10u, onPanel, same);
    combined.onConfiguredFixturesChange(kept, ConfiguredFixtureChanges());
    // Still 1 although fixture 30 is already stored as configured, which shows that the filter has
    // not run again.
    EXPECT_EQ(configured.rowCount(), 1);

    ConfiguredFixtureChanges moved;
    ConfiguredFixtures::FixtureData elsewhere = onPanel;
    elsewhere.panelId = 3;
    // This change only serves to set the filter off. The database still has fixture 10 on panel 1,
    // and the new run goes by what is stored there.
    moved.changed.emplace_back(10u, onPanel, elsewhere);
    combined.onConfiguredFixturesChange(moved, ConfiguredFixtureChanges());
    // Fixture 10 stays and fixture 30 joins it, under panel 3 where it was stored.
    EXPECT_EQ(configured.rowCount(), 2);
    EXPECT_EQ(configured.index(1, 0).data(AbstractErrorModel::ObjectIdRole), QVariant(3u)) << "labelled with its panel";
    EXPECT_EQ(combined.getErrorSeverity(3), error);
}

TEST_F(CombinedPanelErrorModelTest, TheFilterListsOnePanelWorstFirstOwnErrorsBeforeFixtureErrors)
{
    addPanels({{1, makePanel(QStringLiteral("SN1"), {{0, PID(0x0901, 0), {}}, {0, PID(0x0902, 0), {}}})},
               {2, makePanel(QStringLiteral("SN2"), {{0, PID(0x0903, 0), {}}})}});
    storeConfigured({{10, 1}, {20, 2}});
    storeFixtureErrors({{fixtureError(10, 2), QVariant()}, {fixtureError(10, 1), QVariant()},
                        {fixtureError(10, 0), QVariant()}, {fixtureError(20, 1), QVariant()}});
    combined.onProjectOpened();
    fixtureErrors.onProjectOpened();
    panelErrors.onProjectOpened();

    CombinedPanelErrorFilterModel filter(&combined, nullptr);
    QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Until a panel is chosen the filter passes no rows.
    EXPECT_EQ(filter.rowCount(), 0);
    filter.setPanelId(1);
    // Errors come first: the panel's own 0x0902, then fixture types 1 and 2. The warning 0x0901
    // follows, and type 0 comes last. The rows of panel 2, 0x0903 and the error of fixture 20, are
    // filtered out.
    EXPECT_EQ(combinedKeys(filter), (std::vector<std::string>{"1 pid:902/0", "1 fixture:1", "1 fixture:2",
                                                              "1 pid:901/0", "1 fixture:0"}));
}

TEST_F(CombinedPanelErrorModelTest, ClosingPassesNoRows)
{
    openProject();
    panelErrors.onProjectClosed();
    fixtureErrors.onProjectClosed();
    combined.onProjectClosed();
    // The database is still open and still holds the panels, so the rows are gone because of the
    // closing calls alone.
    EXPECT_EQ(combined.rowCount(), 0);
}

} // namespace CombinedPanelErrorModelTestCases
