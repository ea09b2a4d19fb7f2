/*
 * Works the developer page and the crash report page with simulated clicks and key presses, and
 * checks what arrives in the project database, the preferences and the disk. The developer fixture
 * commits a panel network state, then opens the page on it; after each click it fetches the state
 * again and passes it back to the page, which brings the rows up to date. The crash fixture
 * redirects the data folder to a temporary directory and resets three shared preferences before a
 * page is built. Both fixtures destroy their page before undoing the surroundings it was built in.
 */
#include <widgets/settings/crash_management_widget.h>
#include <widgets/settings/developer_widget.h>
#include <widgets/settings/trunk_distribution_mode_control.h>
#include <widgets/settings/trunk_distribution_widget.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <modal_answer.h>
#include <test_database.h>

#include <appengine/files/file_management.h>
#include <appengine/halcyte_preferences.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

namespace DeveloperAndCrashPagesTestCases {

using Mode = PanelNetworkState::TrunkDistributionMode;

// --- Developer ------------------------------------------------------------

// A project database holding the panel network state of a platform, and the
// developer page over a configuration of that platform.
class DeveloperWidgetTest : public TestDatabaseFixture
{
protected:
    // Stores the state before the page exists, so the page finds it when the project opens.
    // Callers configure `state` beforehand and do not touch the raw pointer afterwards, because it
    // is handed to an ObjectPtr and committed here.
    void open(Platform platform, PanelNetworkState* state)
    {
        openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable());
        unsigned int stateId = Halcyte::panelNetworkStateTag.getObjId();
        m_db->createContext();
        // The object goes in under the array and id of the well-known tag, which is also how
        // stored() and click() look it up.
        m_db->addObject(Halcyte::panelNetworkStateTag.getArrayId(), stateId,
                        Archive::ObjectPtr<Archive::ObjectBase>(state));
        m_db->commitContext();
        page = std::make_unique<DeveloperWidget>();
        // The platform decides the number of rows, so the configuration has to be in place before
        // onProjectOpened(). KV70 gives four rows even when the stored state lists a single trunk.
        page->setPlatformConfiguration(std::make_shared<TestConfiguration>(platform, false));
        page->resize(600, 600);
        page->show();
        page->onProjectOpened();
        // The rows show once the host's layout has taken them in.
        QApplication::processEvents();
    }

    // The page is released while the database is still there; the base class takes that down
    // afterwards.
    void TearDown() override
    {
        page.reset();
        TestDatabaseFixture::TearDown();
    }

    // Looks the state up anew on each call, so an expectation placed after a click sees what that
    // click committed and not the object given to open().
    Archive::ConstObjectPtr<PanelNetworkState> stored() const
    {
        return Archive::ConstObjectPtr<PanelNetworkState>(Archive::get(Halcyte::panelNetworkStateTag));
    }

    // Gives an empty list while no trunk widget exists, before opening or after closing. Tests
    // therefore assert the size before they index into the result.
    std::vector<TrunkDistributionModeControl*> rows() const
    {
        return page->trunkWidget() ? page->trunkWidget()->rows() : std::vector<TrunkDistributionModeControl*>{};
    }

    // Clicks a segment as the operator does, then lets the stored change come
    // back as the dialog forwards it.
    void click(unsigned int trunk, int segment)
    {
        // The x position is the widths of the segments to the left plus half of the segment's own
        // width. With widths of 60, 80 and 70, segment 1 gives left = 60 and x = int(60 + 40) + 1
        // = 101.
        SegmentedControl* const control = rows().at(trunk)->segments();
        double left = 0;
        for (int i = 0; i < segment; ++i)
            left += control->segmentWidth(i);
        int const x = int(left + control->segmentWidth(segment) / 2) + 1;
        // Confirms that the computed point hits the wanted segment before it is clicked. A failed
        // ASSERT leaves just this helper, which is why callers wrap click() in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(control->hitTest(x), segment);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(x, control->height() / 2));
        // Only newObject is filled in, with the state as it stands after the click.
        Archive::ObjectChangeSignal signal;
        signal.newObject = Archive::get(Halcyte::panelNetworkStateTag);
        page->onPanelNetworkStateChange(signal);
    }

    std::unique_ptr<DeveloperWidget> page;
};

TEST_F(DeveloperWidgetTest, OneTrunkPlatformShowsTrunkA)
{
    open(Platform::W6, new PanelNetworkState(1));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->trunkLabel()->text(), QStringLiteral("Trunk A"));
    EXPECT_EQ(page->trunkWidget()->title()->text(), QStringLiteral("Trunk Distribution Modes"));
    // A fresh state detects automatically.
    EXPECT_EQ(rows()[0]->segments()->currentIndex(), 2);
    // The label gives the trunk's mode even while detection is on: a fresh trunk reads YX although
    // segment 2, "Autodetect", is the selected one.
    EXPECT_EQ(rows()[0]->currentModeLabel()->text(), QStringLiteral("Current Mode: YX"));
    EXPECT_TRUE(rows()[0]->isVisible());
}

TEST_F(DeveloperWidgetTest, FortyOutputPlatformShowsFourTrunksAndClicksWriteTheState)
{
    auto* const state = new PanelNetworkState(4);
    // Trunk D starts with detection off and mode Vq, so its row has to open on segment 1, "VQ
    // (Forced)". The other three trunks keep the detection of a fresh state.
    state->setAutomaticTrunkDistributionModeDetection(3, false);
    state->setTrunkDistributionMode(3, Mode::Vq);
    open(Platform::KV70, state);
    ASSERT_EQ(rows().size(), 4u);
    QStringList labels;
    for (TrunkDistributionModeControl* const row : rows())
        labels << row->trunkLabel()->text();
    EXPECT_EQ(labels, (QStringList{"Trunk A", "Trunk B", "Trunk C", "Trunk D"}));
    EXPECT_EQ(rows()[3]->segments()->currentIndex(), 1);
    EXPECT_EQ(rows()[3]->currentModeLabel()->text(), QStringLiteral("Current Mode: VQ"));

    // "YX (Forced)" on trunk B: mode 0, detection off, for index 1 only.
    ASSERT_NO_FATAL_FAILURE(click(1, 0));
    EXPECT_FALSE(stored()->isAutomaticTrunkDistributionModeDetectionEnabled(1));
    EXPECT_EQ(stored()->getTrunkDistributionMode(1), Mode::Yx);
    // Trunk A still detects automatically, which shows that the click on trunk B did not spill
    // over to its neighbour.
    EXPECT_TRUE(stored()->isAutomaticTrunkDistributionModeDetectionEnabled(0));
    EXPECT_EQ(rows()[1]->segments()->currentIndex(), 0);

    // "VQ (Forced)", then "Autodetect": detection on, the mode kept.
    ASSERT_NO_FATAL_FAILURE(click(1, 1));
    EXPECT_EQ(stored()->getTrunkDistributionMode(1), Mode::Vq);
    ASSERT_NO_FATAL_FAILURE(click(1, 2));
    EXPECT_TRUE(stored()->isAutomaticTrunkDistributionModeDetectionEnabled(1));
    // Switching detection back on does not wipe the mode. The segment moves to 2 while the label
    // goes on reading VQ.
    EXPECT_EQ(stored()->getTrunkDistributionMode(1), Mode::Vq);
    EXPECT_EQ(rows()[1]->segments()->currentIndex(), 2);
    EXPECT_EQ(rows()[1]->currentModeLabel()->text(), QStringLiteral("Current Mode: VQ"));
}

TEST_F(DeveloperWidgetTest, ATrunkWithoutStoredModeAndDetectionOffSelectsNoSegment)
{
    // The state lists trunk A only; B to D have neither mode nor detection.
    open(Platform::KV70, new PanelNetworkState(1));
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[0]->segments()->currentIndex(), 2);
    for (unsigned int trunk = 1; trunk < 4; ++trunk) {
        // An index of -1 means no segment is selected, as neither a forced mode nor detection
        // applies. The label reads VQ here, the same text as for a stored Vq, so the label alone
        // does not tell the two situations apart.
        EXPECT_EQ(rows()[trunk]->segments()->currentIndex(), -1) << trunk;
        EXPECT_EQ(rows()[trunk]->currentModeLabel()->text(), QStringLiteral("Current Mode: VQ"));
    }
    // A click on a trunk the state does not list changes nothing there.
    ASSERT_NO_FATAL_FAILURE(click(2, 0));
    // An empty optional together with a trunk count of 1 shows that the click neither set a mode
    // nor appended an entry for trunk C.
    EXPECT_EQ(stored()->getTrunkDistributionMode(2), std::nullopt);
    EXPECT_EQ(stored()->trunks().size(), 1u);
}

TEST_F(DeveloperWidgetTest, ClosingRemovesTheRowsAndTheNextProjectBuildsThemInTheSamePlace)
{
    open(Platform::KV70, new PanelNetworkState(4));
    // Held as a copy, since the row it is read from is gone after closing. open() has already
    // processed the pending events, so this is the laid-out position and not a default one.
    QRect const first = rows()[0]->geometry();
    page->onProjectClosed();
    EXPECT_EQ(page->trunkWidget(), nullptr);
    // The host must lose its layout as well as its rows: QWidget does not accept a new layout
    // while an old one is installed, so the next project's rows would have nowhere to go.
    EXPECT_EQ(page->trunkStateWidget->layout(), nullptr);
    EXPECT_TRUE(page->trunkStateWidget->findChildren<TrunkDistributionModeControl*>().isEmpty());
    // Clearing the configuration does not make the page forget the platform: the reopened project
    // still gets the four rows of KV70.
    page->setPlatformConfiguration(nullptr);
    page->onProjectOpened();
    ASSERT_EQ(rows().size(), 4u);
    // The new rows get their final geometry once the layout has run, as in open().
    QApplication::processEvents();
    EXPECT_EQ(rows()[0]->geometry(), first);
}

TEST(DeveloperWidgetNoDefinitionTest, WithoutAPlatformDefinitionNoRowsAreMade)
{
    DeveloperWidget page;
    page.onProjectOpened();
    EXPECT_EQ(page.trunkWidget(), nullptr);
    // Closing without rows and clicking the watchdog button carry no expectation of their own; the
    // test asks that both return normally on a page that has no platform.
    page.onProjectClosed();
    QTest::mouseClick(page.watchdogTestButton, Qt::LeftButton);
}

TEST(DeveloperWidgetNoDefinitionTest, ScreenMetricsFollowTheWindowsScreen)
{
    DeveloperWidget page;
    // The displays stay empty until the page is shown, because a widget has no window handle, and
    // so no screen to ask, before its native window is created.
    EXPECT_TRUE(page.widthDisplay->text().isEmpty());
    page.show();
    QScreen const* const screen = page.windowHandle()->screen();
    EXPECT_EQ(page.widthDisplay->text(), QString::number(screen->size().width()));
    // Format 'g' with 6 digits drops trailing zeros, so 96.0 is expected as "96" and 1.5 as "1.5".
    EXPECT_EQ(page.logicalDpiYDisplay->text(), QString::number(screen->logicalDotsPerInchY(), 'g', 6));
    EXPECT_EQ(page.devicePixelRatioDisplay->text(), QString::number(screen->devicePixelRatio(), 'g', 6));
}

TEST(DeveloperWidgetDeathTest, TheCrashTestAbortsAfterItsLine)
{
    // The threadsafe style runs the test binary again for the child process instead of continuing
    // from a bare fork, which matters when the parent may already have threads running. The page
    // is built inside the death statement, so it exists in the child alone, and "Crash test" is
    // matched against the child's stderr.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            DeveloperWidget page;
            QTest::mouseClick(page.crashTestButton, Qt::LeftButton);
        },
        "Crash test");
}

// --- Crash reports --------------------------------------------------------

// The system data folder in a temporary place, with reports of known ages.
class CrashManagementWidgetTest : public ::testing::Test
{
protected:
    // The order matters: the environment variable is set first because crashDumpFolder() derives
    // its path from it, and the files are written once that folder has been created. A fatal
    // failure in here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid() && m_target.isValid());
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        folder = CrashManagementWidget::crashDumpFolder();
        // Guards the user's own data. The tests delete reports, and one empties the whole folder,
        // so nothing may go on unless the folder lies inside the temporary directory.
        ASSERT_TRUE(folder.startsWith(m_data.path()));
        ASSERT_TRUE(QDir().mkpath(folder));
        QDateTime const now = QDateTime::currentDateTime();
        // The ages are chosen so that no other order passes for newest first. The expected list is
        // newest, middle, old; the order of writing is old, newest, middle, and the alphabetical
        // one middle, newest, old.
        write(QStringLiteral("old.cdp"), "old", now.addSecs(-300));
        write(QStringLiteral("newest.cdp"), "newest", now.addSecs(-10));
        write(QStringLiteral("middle.cdp"), "middle", now.addSecs(-100));
        // Carries the latest time of all, so it would head the list if files other than reports
        // were let in.
        write(QStringLiteral("notes.txt"), "not a report", now);
        write(QStringLiteral(".unclean_exit"), "", now);
        HalcytePreferences* const preferences = HalcytePreferences::get();
        // The preferences are shared by the whole process, and tests here change them. Each test
        // therefore starts from the dialog on, a time-out of 0 and the default settings in use.
        preferences->setValue(HalcytePreferences::ShowCrashDialog, true);
        preferences->setValue(HalcytePreferences::CrashRestartTimeout, 0);
        preferences->setValue(HalcytePreferences::UseDefaultCrashSettings, true);
    }

    void TearDown() override
    {
        page.reset();
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    // Writes a file and then gives it a chosen modification time. The file is closed in between so
    // that the buffered bytes reach the disk first; a later flush would stamp the file with the
    // current time. Reopening with ReadWrite keeps the content, where WriteOnly would truncate it.
    void write(QString const& name, QByteArray const& bytes, QDateTime const& time)
    {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // Kept out of SetUp() so that a test can prepare something the page has to react to when it is
    // shown.
    void makePage()
    {
        page = std::make_unique<CrashManagementWidget>();
        page->resize(440, 400);
        page->show();
    }

    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < page->crashReportList->count(); ++row)
            names << page->crashReportList->item(row)->text();
        return names;
    }

    static QVariant preference(unsigned int id) { return HalcytePreferences::get()->value(id); }

    // The reports live under m_data and exports go to m_target. Both directories are deleted with
    // the fixture, after TearDown() has put the environment back.
    QTemporaryDir m_data;
    QTemporaryDir m_target;
    QByteArray m_oldDataHome;
    QString folder;
    std::unique_ptr<CrashManagementWidget> page;
};

TEST_F(CrashManagementWidgetTest, ListsTheReportsNewestFirst)
{
    makePage();
    EXPECT_EQ(listed(), (QStringList{"newest.cdp", "middle.cdp", "old.cdp"}));
    // The item's text is the bare file name; the full path travels in PathRole.
    EXPECT_EQ(page->crashReportList->item(0)->data(CrashManagementWidget::PathRole).toString(),
              QDir(folder).absoluteFilePath(QStringLiteral("newest.cdp")));
    EXPECT_FALSE(page->crashReportList->item(0)->icon().isNull());
    EXPECT_TRUE(page->deleteAllButton->isEnabled());
    // Export and Delete depend on a selection and start disabled, while "delete all" needs just a
    // list that is not empty.
    EXPECT_FALSE(page->exportButton->isEnabled());
    EXPECT_FALSE(page->deleteButton->isEnabled());
    page->crashReportList->item(1)->setSelected(true);
    EXPECT_TRUE(page->exportButton->isEnabled());
    EXPECT_TRUE(page->deleteButton->isEnabled());
    QTest::mouseClick(page->deleteButton, Qt::LeftButton);
    // Deleting acts on the selected report alone, and both the list and the disk have to show it.
    EXPECT_EQ(listed(), (QStringList{"newest.cdp", "old.cdp"}));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("middle.cdp"))));
}

TEST_F(CrashManagementWidgetTest, ExportNeverOverwritesAndNamesWhatWasNotCopied)
{
    makePage();
    // The target already holds a file of this name with other bytes, so an overwrite would show up
    // in its content.
    QString const existing = QDir(m_target.path()).filePath(QStringLiteral("old.cdp"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    page->crashReportList->selectAll();
    QString warning;
    // The answers are set up before the click, because the click does not return until its modal
    // dialog is closed. The answer for the warning is set up from inside the first one, just
    // before the folder is entered, as the box appears after that.
    ModalAnswer::next<QFileDialog>([this, &warning](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export crash reports"));
        ModalAnswer::next<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        });
        ModalAnswer::enter(dialog, m_target.path());
    });
    QTest::mouseClick(page->exportButton, Qt::LeftButton);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    QFile copied(QDir(m_target.path()).filePath(QStringLiteral("newest.cdp")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("newest"));
    EXPECT_TRUE(QFile::exists(QDir(m_target.path()).filePath(QStringLiteral("middle.cdp"))));
    // One name clash does not stop the export: of the three selected reports newest.cdp and
    // middle.cdp arrive, and old.cdp alone is named together with the reason.
    EXPECT_EQ(warning, QStringLiteral("Export crash reports|These crash reports were not copied to %1:\n"
                                      "old.cdp (a file of that name is already there)")
                           .arg(QDir::toNativeSeparators(m_target.path())));

    // Everything copied: no box. A cancelled dialog copies nothing.
    QTemporaryDir empty;
    page->crashReportList->clearSelection();
    page->crashReportList->item(0)->setSelected(true);
    ModalAnswer::next<QFileDialog>([&empty](QFileDialog* dialog) { ModalAnswer::enter(dialog, empty.path()); });
    QTest::mouseClick(page->exportButton, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(QDir(empty.path()).filePath(QStringLiteral("newest.cdp"))));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    QTest::mouseClick(page->exportButton, Qt::LeftButton);
}

TEST_F(CrashManagementWidgetTest, DeleteAllRemovesHiddenFilesAndKeepsTheFolder)
{
    makePage();
    QTest::mouseClick(page->deleteAllButton, Qt::LeftButton);
    EXPECT_TRUE(QDir(folder).exists());
    // The Hidden flag is essential, since QDir otherwise leaves out names that begin with a dot
    // and .unclean_exit would go unnoticed. notes.txt has to be gone as well, although the page
    // does not list it.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(page->crashReportList->count(), 0);
    EXPECT_FALSE(page->deleteAllButton->isEnabled());
    // On an empty folder: still empty, still disabled.
    page->deleteAllReports();
    // A second page reads the folder for itself, so its disabled button does not rest on what the
    // first page remembers.
    CrashManagementWidget again;
    EXPECT_EQ(again.crashReportList->count(), 0);
    EXPECT_FALSE(again.deleteAllButton->isEnabled());
}

TEST_F(CrashManagementWidgetTest, EditsOnThePageSetPreferenceNineFalse)
{
    makePage();
    EXPECT_TRUE(page->showCrashDialogEdit->isChecked());
    EXPECT_TRUE(page->restartTimeoutEdit->isEnabled());
    // A time-out of 0 is displayed as "Never".
    EXPECT_EQ(page->restartTimeoutEdit->text(), QStringLiteral("Never"));
    EXPECT_FALSE(page->autoSaveInfoLabel->isVisible());

    page->restartTimeoutEdit->setFocus();
    // Selecting the text first makes the typed digits replace "Never" instead of being added to
    // it.
    page->restartTimeoutEdit->selectAll();
    QTest::keyClicks(page->restartTimeoutEdit, QStringLiteral("30"));
    EXPECT_EQ(preference(HalcytePreferences::CrashRestartTimeout).toInt(), 30);
    EXPECT_FALSE(preference(HalcytePreferences::UseDefaultCrashSettings).toBool());
    EXPECT_TRUE(page->autoSaveInfoLabel->isVisible());

    HalcytePreferences::get()->setValue(HalcytePreferences::UseDefaultCrashSettings, true);
    // With the time-out back at 0, the label seen at the end is owed to the dialog being off and
    // not to the time-out of 30.
    page->restartTimeoutEdit->setValue(0);
    page->showCrashDialogEdit->setFocus();
    QTest::keyClick(page->showCrashDialogEdit, Qt::Key_Space);
    EXPECT_FALSE(preference(HalcytePreferences::ShowCrashDialog).toBool());
    EXPECT_FALSE(preference(HalcytePreferences::UseDefaultCrashSettings).toBool());
    EXPECT_FALSE(page->restartTimeoutEdit->isEnabled());
    EXPECT_TRUE(page->autoSaveInfoLabel->isVisible());
}

TEST_F(CrashManagementWidgetTest, ChangesFromElsewhereMoveTheControlsWithoutWriting)
{
    makePage();
    HalcytePreferences* const preferences = HalcytePreferences::get();
    preferences->setValue(HalcytePreferences::CrashRestartTimeout, 45);
    preferences->setValue(HalcytePreferences::ShowCrashDialog, false);
    EXPECT_EQ(page->restartTimeoutEdit->value(), 45);
    EXPECT_FALSE(page->showCrashDialogEdit->isChecked());
    EXPECT_FALSE(page->restartTimeoutEdit->isEnabled());
    // An edit on the page sets this preference to false. It is still true here, so the controls
    // followed the outside changes without treating them as edits of the operator.
    EXPECT_TRUE(preference(HalcytePreferences::UseDefaultCrashSettings).toBool());

    // Shown again with the dialog off: auto-saved whatever the time-out.
    preferences->setValue(HalcytePreferences::CrashRestartTimeout, 0);
    // Hiding and showing makes the page work out the label and the enabled state afresh.
    page->hide();
    page->show();
    EXPECT_TRUE(page->autoSaveInfoLabel->isVisible());
    EXPECT_FALSE(page->restartTimeoutEdit->isEnabled());
}

TEST_F(CrashManagementWidgetTest, ShowingThePageClearsTheUncleanExitNotification)
{
    // The notification has to exist before the page is shown, and the assertion below makes sure
    // of it; otherwise its absence at the end would prove nothing.
    Notification notification;
    notification.text = [] { return QStringLiteral("unclean"); };
    NotificationController::notify(notification, CrashManagementWidget::uncleanShutdownNotificationId());
    ASSERT_TRUE(NotificationController::exists(CrashManagementWidget::uncleanShutdownNotificationId()));
    makePage();
    EXPECT_FALSE(NotificationController::exists(CrashManagementWidget::uncleanShutdownNotificationId()));
}

} // namespace DeveloperAndCrashPagesTestCases
