/*
 * Starts the application object in several ways and checks what the user and the program around it
 * would notice: the start-up screen, the busy cursor, the main window, progress reports and the
 * exit code. JournalApp replaces the start-up hooks with ones that write down their names and call
 * back into the test, so a test can look at widgets that exist only during start-up. The
 * application, its main window and the current instance are reached through static accessors, so
 * each application object has to be cleaned up or destroyed before the next one. The temporary
 * home is declared before the application in each test and therefore outlives it.
 */
#include "test_management_app.h"

#include <modal_answer.h>

#include <appengine/halcyte_progress_handler.h>
#include <commands/presets/apply_preset_command.h>
#include <gorvik_core/progress_handler.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/main_window/initialisation_progress_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/main_window/main_window_application.h>

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace LaunchTestCases {

// A mode that notes the start-up and launch steps it is asked for and lets
// a test look around from inside start-up.
class JournalApp : public TestManagementApp
{
public:
    // The names of the hooks in the order they were called; a step that is missing here was not
    // reached.
    std::vector<std::string> journal;
    // By default the hooks succeed, so a test sets just the one it wants to fail.
    bool preflightResult = true;
    bool postflightResult = true;
    bool libraryThrows = false;
    // These callbacks are optional: the hooks test them before calling, and an empty one is
    // skipped.
    std::function<void()> duringStartUp;
    std::function<void()> whenLaunched;
    std::function<void()> beforeLibraryThrows;
    // Changing the path tells nobody; the test emits projectNameChanged itself.
    QString projectPath;

    QString currentProjectPath() const override { return projectPath; }

    bool initialisePreflightInternal(ProgressHandler&) override
    {
        journal.push_back("preflight");
        return preflightResult;
    }
    void initialiseFixtureLibrary() override
    {
        journal.push_back("fixture library");
        if (libraryThrows) {
            // Called right before the throw, the last chance to arm an answer for the error box.
            if (beforeLibraryThrows)
                beforeLibraryThrows();
            throw std::runtime_error("library missing");
        }
    }
    bool initialisePostflight(ProgressHandler&) override
    {
        journal.push_back("postflight");
        // Postflight is the last hook before the launch is complete, when the start-up screen and
        // the main window both exist, so this is where tests look at them.
        if (duringStartUp)
            duringStartUp();
        return postflightResult;
    }
    void onApplicationLaunched() override
    {
        journal.push_back("launched");
        if (whenLaunched)
            whenLaunched();
    }
};

TEST(LaunchTest, AQuickLaunchShowsTheMainWindowWithoutTheStartUpScreen)
{
    TemporaryHome home;
    // Made on the heap because the end of the test hands the object over to
    // ManagementApp::destroy().
    auto app = std::make_unique<JournalApp>();
    ManagementApp::setInstance(app.get());
    // Quick by definition: a loaded machine may take seconds over this launch.
    app->setLaunchScreenDelay(10 * 60 * 1000);
    // These flags start at the opposite of what is expected, so the test also fails if a callback
    // is not run.
    bool screenMade = false;
    bool screenShownDuringStartUp = true;
    bool showPending = false;
    bool busyDuringStartUp = false;
    bool drawnAtLaunch = false;
    bool busyAtLaunch = true;
    app->whenLaunched = [&] {
        // The native window handle can be null before the window is first shown, so it is tested
        // before asking whether it is exposed.
        drawnAtLaunch = MainWindow::get()->windowHandle() && MainWindow::get()->windowHandle()->isExposed();
        busyAtLaunch = QApplication::overrideCursor() != nullptr;
    };
    app->duringStartUp = [&] {
        busyDuringStartUp = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        InitialisationProgressWidget* const screen = app->initialisationProgressWidget();
        screenMade = screen != nullptr;
        if (screen) {
            screenShownDuringStartUp = screen->isVisible();
            // A timer id other than 0 means the delay is running: the screen is made but still
            // hidden.
            showPending = screen->showTimerId() != 0;
            EXPECT_EQ(screen->windowTitle(), QStringLiteral("Quorvel Remote"));
        }
    };

    // Start-up and launch are over when this returns, so the checks below need no waiting.
    app->applicationLaunchedEvent();

    EXPECT_EQ(app->journal, (std::vector<std::string>{"preflight", "fixture library", "postflight", "launched"}));
    EXPECT_TRUE(screenMade);
    EXPECT_FALSE(screenShownDuringStartUp);
    EXPECT_TRUE(showPending);
    EXPECT_TRUE(busyDuringStartUp) << "the screen stays empty a while: the cursor says why";
    EXPECT_TRUE(drawnAtLaunch) << "the start page is on the screen before anything else is asked";
    EXPECT_FALSE(busyAtLaunch);
    EXPECT_EQ(app->initialisationProgressWidget(), nullptr);

    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(MainWindowApplication::instance(), app.get());
    // No project and no platform: the start page.
    EXPECT_EQ(window->pageStack()->currentWidget(), reinterpret_cast<QWidget*>(window->startPage()));
    EXPECT_EQ(app->getPlatformConfiguration(), nullptr);
    ASSERT_NE(app->progressHandler(), nullptr);
    EXPECT_FALSE(app->isBusy());
    EXPECT_NE(app->projectDatabaseId(), 0u);
    // The preset hot keys get the command that applies a preset.
    ASSERT_TRUE(MainWidgetParts::get().applyPresetCommand);
    // The caller owns the command made here; its type and number are checked without running it.
    std::unique_ptr<ArchiveCommand> const apply = MainWidgetParts::get().applyPresetCommand(3.0);
    auto const* const applyPreset = dynamic_cast<ApplyPresetCommand const*>(apply.get());
    ASSERT_NE(applyPreset, nullptr);
    EXPECT_EQ(applyPreset->number(), 3.0);
    // The main widget makes its one canvas panel through its slot.
    EXPECT_TRUE(MainWidgetParts::get().canvasPropertiesWidget);
    // And its pipeline bar and system group.
    EXPECT_TRUE(MainWidgetParts::get().pipelineWidget);
    EXPECT_TRUE(MainWidgetParts::get().pipelineTileGroupWidget);

    // A new project name refreshes the window title.
    app->projectPath = QStringLiteral("/shows/stage left.qpr");
    // The signal carries the name without its ending, yet the title must show "stage left.qpr", so
    // it has to come from the path.
    emit app->projectNameChanged(QStringLiteral("stage left"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("stage left.qpr"))) << window->windowTitle().toStdString();

    // Exit: the window goes with the clean-up, the seams with the object.
    app.release();
    // The unique_ptr gave up the object just before, because destroy() deletes the current
    // instance; it would otherwise be deleted twice.
    ManagementApp::destroy();
    EXPECT_EQ(MainWindow::get(), nullptr);
    EXPECT_EQ(MainWindowApplication::instance(), nullptr);
    EXPECT_EQ(ManagementApp::instance(), nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(LaunchTest, ASlowStartUpShowsItsScreenUntilTheMainWindowIsShown)
{
    TemporaryHome home;
    JournalApp app;
    bool shownAfterDelay = false;
    bool windowShownMeanwhile = true;
    app.duringStartUp = [&] {
        InitialisationProgressWidget* const screen = app.initialisationProgressWidget();
        // A failed assertion leaves just this lambda. The test still fails, and shownAfterDelay
        // stays false.
        ASSERT_NE(screen, nullptr);
        // The delay runs out while start-up is still going.
        QTimerEvent timeout(screen->showTimerId());
        // Hands the screen its own timer's event instead of letting real time pass. sendEvent
        // delivers it at once, so the visibility can be read on the next line.
        QCoreApplication::sendEvent(screen, &timeout);
        shownAfterDelay = screen->isVisible();
        // The main window exists by now but must stay hidden while the start-up screen is up.
        windowShownMeanwhile = MainWindow::get()->isVisible();
    };
    bool screenGoneAtLaunch = false;
    bool windowShownAtLaunch = false;
    app.whenLaunched = [&] {
        screenGoneAtLaunch = app.initialisationProgressWidget() == nullptr;
        windowShownAtLaunch = MainWindow::get()->isVisible();
    };

    app.applicationLaunchedEvent();
    EXPECT_TRUE(shownAfterDelay);
    EXPECT_FALSE(windowShownMeanwhile);
    EXPECT_TRUE(screenGoneAtLaunch);
    EXPECT_TRUE(windowShownAtLaunch);
    // Cleaned up while the temporary home is still there.
    app.cleanup();
}

TEST(LaunchTest, StartUpReportsItsStepsAndSucceedsOnlyWhenBothHooksDo)
{
    TemporaryHome home;
    // Each failing case turns off one hook only, so a wrong result points to that hook.
    struct Case {
        char const* name;
        bool preflight;
        bool postflight;
        bool result;
    } const cases[] = {
        {"both hooks succeed", true, true, true},
        {"preflight fails", false, true, false},
        {"postflight fails", true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each object starts the services afresh and releases them when it goes.
        JournalApp app;
        app.preflightResult = c.preflight;
        app.postflightResult = c.postflight;
        struct Report {
            std::vector<unsigned long> done;
            std::vector<QString> texts;
        } report;
        ProgressHandler progress;
        // The callbacks capture nothing and reach the report through the user pointer, so the
        // report must live as long as the handler may call them.
        progress.setCallbacks(
            [](unsigned long done, unsigned long total, void* user) {
                // Kept as a percentage, 3 of 4 giving 75; a total of 0 counts as 0 and avoids a
                // division by zero.
                static_cast<Report*>(user)->done.push_back(total ? done * 100 / total : 0);
            },
            [](QString const& text, QString const&, void* user) { static_cast<Report*>(user)->texts.push_back(text); },
            &report);

        // Calls start-up without the launch around it, which is why "launched" is not in the
        // journal.
        EXPECT_EQ(app.initialise(progress), c.result);
        // Every step runs whatever the hooks answer.
        EXPECT_EQ(app.journal, (std::vector<std::string>{"preflight", "fixture library", "postflight"}));
        ASSERT_FALSE(report.done.empty());
        // Progress ends at 100 even when a hook has failed: the result tells of the failure, the
        // bar does not.
        EXPECT_EQ(report.done.back(), 100u);
        EXPECT_NE(std::find(report.texts.begin(), report.texts.end(), QStringLiteral("Initialising fixture library")),
                  report.texts.end());
        EXPECT_NE(std::find(report.texts.begin(), report.texts.end(), QStringLiteral("Loading Live Controls")),
                  report.texts.end());
    }
}

TEST(LaunchTest, AFailingStartUpIsShownAndEndsTheProgramWithAnError)
{
    TemporaryHome home;
    JournalApp app;
    app.libraryThrows = true;
    int boxes = 0;
    QString text;
    // Start-up runs the event loop itself, so the answer is armed only
    // when the failure is about to happen.
    app.beforeLibraryThrows = [&] {
        // Closing the box with accept() lets the launch go on to its error exit; without an answer
        // the modal box would hold up the test.
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            ++boxes;
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->accept();
        });
    };
    // Posted and not called directly, so that the launch happens inside exec() and its failure can
    // set the exit code.
    QCoreApplication::postEvent(&app, new QEvent(QEvent::Type(ManagementApp::applicationLaunchedEventType())),
                                Qt::HighEventPriority);
    // A failed launch ends the event loop with 1; the test needs no quit of its own.
    EXPECT_EQ(app.exec(), 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, QStringLiteral("Launch failed: library missing"));
    // The exception cuts start-up short: neither postflight nor the launched hook is reached,
    // unlike a hook that returns false, after which the rest still runs.
    EXPECT_EQ(app.journal, (std::vector<std::string>{"preflight", "fixture library"}));
    app.cleanup();
}

} // namespace LaunchTestCases
