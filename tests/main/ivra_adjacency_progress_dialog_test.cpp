/*
 * Drives the progress dialog through stored counters and change signals, then reads the outcome
 * from its bar, buttons and timer. The fixture registers an application object and stores a fresh
 * adjacency for the tests to work on. Counters stored before initialise() give a dialog its
 * starting state, while later ones reach it through the application's signal. Closed dialogs are
 * sent further changes too, to show that their bars stay put.
 */
#include "recording_management_app.h"

#include "engine_project_database.h"

#include <main/ivra_adjacency_progress_dialog.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>

#include <archive/object_change_signal.h>

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace IvraAdjacencyProgressDialogTestCases {

// The application object and the stored adjacency with its counters.
class IvraAdjacencyProgressDialogTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // The instance is registered before the base set-up and withdrawn after the base
        // tear-down, so it is present during both.
        m_app = std::make_unique<RecordingManagementApp>();
        ManagementApp::setInstance(m_app.get());
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        // NoWorkLetsTheUserGoOnAtOnce stores no counters of its own and relies on this new
        // object's initial ones.
        edit([] { put(Halcyte::ivraAdjacentFixturesTag, new IvraAdjacentFixtures); });
    }

    void TearDown() override
    {
        EngineProjectDatabaseTest::TearDown();
        // Cleared before the reset, so the registered pointer never refers to a destroyed
        // application.
        ManagementApp::setInstance(nullptr);
        m_app.reset();
    }

    // Stores the counters and tells the application, as its dispatch does.
    void progress(int total, int extra, int done)
    {
        // Fetched ahead of the edit, because the signal carries the earlier object as well as the
        // new one.
        Archive::PointerBase const before = Archive::get(Halcyte::ivraAdjacentFixturesTag);
        edit([&] {
            Archive::ObjectPtr<IvraAdjacentFixtures> const adjacency(Archive::getMod(Halcyte::ivraAdjacentFixturesTag));
            adjacency->progressCountA = total;
            adjacency->progressCountB = extra;
            adjacency->progressDone = done;
        });
        // The tests check the dialog right after this call without running the event loop, so it
        // has to react during the emit.
        emit m_app->ivraAdjacentFixturesChange(
            Archive::ObjectChangeSignal(0, Halcyte::ivraAdjacentFixturesTag.getArrayId(),
                                        Halcyte::ivraAdjacentFixturesTag.getObjId(),
                                        Archive::get(Halcyte::ivraAdjacentFixturesTag), before));
    }

    std::unique_ptr<RecordingManagementApp> m_app;
};

TEST_F(IvraAdjacencyProgressDialogTest, NoWorkLetsTheUserGoOnAtOnce)
{
    IvraAdjacencyProgressDialog dialog(nullptr);
    dialog.show();
    dialog.initialise();
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // A child of a hidden window also reports itself invisible, so this check means something only
    // after show().
    EXPECT_FALSE(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("adjacencyLabel"))->isVisible());
    EXPECT_FALSE(dialog.panelCommsTimer()->isActive());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Entering IVRA Mode"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.okButton()->click();
    EXPECT_EQ(accepted.count(), 1);
}

// Ok waits for the work (Return cannot go early); the processor's counters
// fill the bar; at completion Ok is enabled and the wait ends; later
// changes after closing are ignored.
TEST_F(IvraAdjacencyProgressDialogTest, OkIsEnabledWhenTheWorkCompletes)
{
    progress(3, 1, 0);
    IvraAdjacencyProgressDialog dialog(nullptr);
    dialog.show();
    dialog.initialise();
    auto* const bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    EXPECT_TRUE(bar->isVisible());
    // The maximum is the sum of both counters: 3 + 1 = 4.
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(dialog.panelCommsTimer()->isActive());
    EXPECT_EQ(dialog.panelCommsTimer()->interval(), 10000);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // QDialog answers Return by clicking its default button, so the key goes to the dialog itself.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);

    progress(3, 1, 2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    progress(3, 1, 4);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.panelCommsTimer()->isActive());
    dialog.okButton()->click();
    EXPECT_EQ(accepted.count(), 1);

    // If the closed dialog still listened, the bar would move to 0 of 6 instead of staying at 4 of
    // 4.
    progress(5, 1, 0);
    EXPECT_EQ(bar->value(), 4);
    EXPECT_EQ(bar->maximum(), 4);
}

// Without completion Ok comes after the time-out and stays; Cancel works
// at any time.
TEST_F(IvraAdjacencyProgressDialogTest, OkComesAfterTheTimeOutAndCancelAlwaysWorks)
{
    progress(5, 0, 1);
    IvraAdjacencyProgressDialog dialog(nullptr);
    // Shortened before initialise() starts the timer; the default 10000 ms would outlast the 5000
    // ms wait below.
    dialog.setPanelCommsTimeout(1);
    dialog.show();
    dialog.initialise();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // Attaching the spy after the start misses nothing, since the timer fires from the event loop
    // that wait() runs.
    QSignalSpy timedOut(dialog.panelCommsTimer(), &QTimer::timeout);
    ASSERT_TRUE(timedOut.wait(5000));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // Work is still incomplete at 2 of 5, yet this update must not disable Ok again.
    progress(5, 0, 2);
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // Starts from the stored 2 of 5, which is the value the bar must keep after Cancel.
    IvraAdjacencyProgressDialog waiting(nullptr);
    waiting.show();
    waiting.initialise();
    QSignalSpy rejected(&waiting, &QDialog::rejected);
    waiting.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(rejected.count(), 1);
    progress(5, 0, 5);
    EXPECT_EQ(waiting.findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 2);
}

TEST_F(IvraAdjacencyProgressDialogTest, InstalledFactoryMakesTheDialog)
{
    IvraAdjacencyProgressDialog::install();
    std::unique_ptr<IvraAdjacencyProgress> made(IvraAdjacencyProgress::create(nullptr));
    EXPECT_NE(dynamic_cast<IvraAdjacencyProgressDialog*>(made.get()), nullptr);
    // The installed factory outlives the dialog made here, so it is replaced with an empty one
    // before other tests run.
    IvraAdjacencyProgress::setFactory({});
}

} // namespace IvraAdjacencyProgressDialogTestCases
