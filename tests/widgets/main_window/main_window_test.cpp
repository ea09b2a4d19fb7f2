/*
 * Drives the main window through its page stack, title, progress reports, prompts, closing and
 * stored placement, with test doubles for the application object and three of its pages. The
 * fixture installs those doubles in program-wide registries before build() creates and initialises
 * the window, and TearDown() destroys the window before it clears them. Processor states are
 * entered by posting events to the engine's state machine and then running the event loop, while
 * elapsed time comes from a clock the tests set themselves. A second fixture checks the geometry
 * functions on plain widgets, with a settings group of its own in the same store.
 */
#include <widgets/main_window/main_window.h>
#include <widgets/main_window/main_window_application.h>
#include <widgets/main_window/main_window_pages.h>
#include <widgets/main_window/pages/file_transfer_page.h>
#include <widgets/main_window/pages/remote_waiting_page.h>
#include <widgets/main_window/pages/settings_page.h>
#include <widgets/main_window/window_geometry.h>

#include <widgets/blank_slate/blank_slate_parts.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/controls/halcyte_popover_widget_delegate.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/controls/log_view.h>
#include <widgets/controls/halcyte_prompt_dialog.h>
#include <widgets/main_widget/main_widget.h>
#include <widgets/main_widget/main_widget_parts.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/processor_ui_core.h>
#include <appengine/project_management_delegate.h>
#include <appengine/run_mode.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <gorvik_widgets/models/abstract_property_model.h>
#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/settings/versioned_settings.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_properties.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MainWindowTestCases {

// The settings of the whole test program live in one temporary folder.
void sandboxMainWindowSettingsOnce()
{
    // The static is initialised by calling the lambda, so the body runs once however many fixtures
    // ask for it. The folder object is never deleted, which keeps the path usable until the
    // process ends.
    static QTemporaryDir* const s_folder = [] {
        auto* folder = new QTemporaryDir;
        qputenv("HOME", folder->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder->path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (folder->path() + QStringLiteral("/.local/share")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("QvTests"));
        QCoreApplication::setApplicationName(QStringLiteral("MainWindowTests"));
        // Both formats and both scopes are redirected, so neither user nor system settings of the
        // machine are read or written. QSettings objects that already exist keep their old
        // location, so this has to come before settings are opened.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder->path() + QStringLiteral("/user"));
            QSettings::setPath(format, QSettings::SystemScope, folder->path() + QStringLiteral("/system"));
        }
        ProcessorProperties::create();
        return folder;
    }();
    (void)s_folder;
}

// A processor-status model that knows only the serial number.
class SerialModel : public AbstractPropertyModel
{
public:
    // Id 10 is the serial number here; other ids give an invalid QVariant. The title test emits
    // changes for 9 and 10 to tell the two apart.
    QVariant value(int propertyId) const override { return propertyId == 10 ? QVariant(serial) : QVariant(); }
    QString serial;
};

class SerialConfiguration : public TestConfiguration
{
public:
    explicit SerialConfiguration(QString const& serial)
        : TestConfiguration(Platform::W6, false)
    {
        // The model is handed over in the body because m_model is not yet constructed while the
        // base constructor runs. It is a member, so the pointer is good only as long as the
        // configuration lives.
        m_model.serial = serial;
        setProcessorStatusModel(&m_model);
    }

private:
    SerialModel m_model;
};

// The application object as the window sees it.
class TestApplication : public MainWindowApplication, public ApplicationCoreState, public ProjectManagementDelegate
{
public:
    // Counts refused requests as well as granted ones, so a test can tell that a close was asked
    // about even when nothing happened.
    bool shutdownPrivate(bool) override
    {
        ++shutdownRequests;
        return allowShutdown;
    }
    std::shared_ptr<PlatformConfiguration> getPlatformConfiguration() const override { return configuration; }
    // One object plays all three roles, so the window's questions about the project, the
    // configuration and the shutdown are answered from the same fields.
    ProjectManagementDelegate& projectManagementDelegate() override { return *this; }
    RecentFilesModel* getRecentFilesModel() override { return nullptr; }
    bool hardwareInitAllowsProjectOpen() const override { return true; }
    QString currentProjectPath() const override { return projectPath; }
    bool createProject(NewProjectData const&) override { return false; }
    bool openProject() override { return false; }
    bool openProject(QString const&) override { return false; }
    void importProject() override {}
    void exportProject(QString const&) override {}
    void deleteProjects(std::list<QString> const&) override {}

    std::shared_ptr<PlatformConfiguration> configuration;
    QString projectPath;
    bool allowShutdown = true;
    int shutdownRequests = 0;
};

// A settings dialog that notes how it was opened and returns at once, or
// runs a loop that the test ends.
class TestSettingsPage : public SettingsPage
{
public:
    using SettingsPage::SettingsPage;
    // The callback runs before exec() returns, so it sees the window as it is while the settings
    // are open. The arguments are appended in call order for later comparison.
    void exec(int page, bool showSolo) override
    {
        opened.emplace_back(page, showSolo);
        if (whileOpen)
            whileOpen();
    }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const&) override {}
    void onProjectOpened() override {}
    void onProjectClosed() override {}
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const&) override {}
    void setSolvenorModels(Solvenor::Models::AvailableProfiles*, Solvenor::Models::ProfiledTypes*) override {}

    std::vector<std::pair<int, bool>> opened;
    std::function<void()> whileOpen;
};

// Keeps the last value of each setter instead of drawing it, so the tests can read what the window
// asked the page to show.
class TestWaitingPage : public RemoteWaitingPage
{
public:
    using RemoteWaitingPage::RemoteWaitingPage;
    void setText(QString const& value) override { text = value; }
    void setSyncing(bool value) override { syncing = value; }
    void setCancelVisible(bool value) override { cancelVisible = value; }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const&) override {}
    QString text;
    bool syncing = false;
    bool cancelVisible = false;
};

class TestTransferPage : public FileTransferPage
{
public:
    using FileTransferPage::FileTransferPage;
    // Only the latest report is kept. The window is expected to forward reports even while this
    // page is not showing.
    void setProgress(unsigned long done, unsigned long total) override { progress = {done, total}; }
    void setText(QString const& value) override { text = value; }
    std::pair<unsigned long, unsigned long> progress{0, 0};
    QString text;
};

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest() { sandboxMainWindowSettingsOnce(); }

    void SetUp() override
    {
        // SetUp() runs after the fixture's constructor, so the engine is initialised when the
        // settings already point to the temporary folder.
        engine.initialise();
        MainWindowApplication::install(&application);
        ApplicationCoreState::install(&application);
        MainWindowPages& pages = MainWindowPages::get();
        // The factories must be in place before build(), as the window makes its pages through
        // them. The fixture keeps a plain pointer for inspection only: the page is a child of the
        // parent it is given, and the pointer must not be used once that parent is gone.
        pages.settings = [this](HalcyteAppEngine&, KeyboardModifierMonitor&, QWidget* parent) {
            settings = new TestSettingsPage(parent);
            return settings;
        };
        pages.remoteWaiting = [this](QWidget* parent) {
            waiting = new TestWaitingPage(parent);
            return waiting;
        };
        pages.fileTransfer = [this](FileTransferProgressHandler&, QWidget* parent) {
            transfer = new TestTransferPage(parent);
            return transfer;
        };
    }

    void TearDown() override
    {
        // The window goes first, while the application and the core state it may ask are still
        // installed. Some tests have destroyed it already, so destroy() must also accept that
        // there is no window.
        MainWindow::destroy();
        MainWindowPages::get() = MainWindowPages();
        MainWindowApplication::install(nullptr);
        ApplicationCoreState::install(nullptr);
        RunMode::set(RunMode::Offline);
        // The properties object is shared by the whole test program. Without this reset, a
        // processor name set in one test would turn up in the window title of the next.
        ProcessorProperties::get()->operator=(ProcessorProperties::Data());
    }

    // Sets the run mode before the window exists, so that creation and initialisation both see it.
    // Calling this twice in one test needs a MainWindow::destroy() in between, as the tests that
    // build two windows do.
    MainWindow& build(unsigned int mode = RunMode::Offline)
    {
        RunMode::set(mode);
        window = MainWindow::create();
        window->initialise(engine);
        // The clock reads the fixture's field on each call, so assigning to now moves the window's
        // time without waiting. It captures the fixture, which is another reason why the window
        // must be gone before the fixture is.
        window->setClock([this] { return now; });
        settle();
        return *window;
    }

    static void settle()
    {
        // Three bounded rounds rather than a wait for an idle loop: events queued by the work of
        // one round get a further turn, and a repeating timer cannot hold the test up.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The event is only queued by postEvent(). Settling afterwards lets the machine take its
    // transition, so the pages can be checked as soon as this returns.
    void post(QEvent::Type type)
    {
        engine.processorUiCore->stateMachine->postEvent(new QEvent(type));
        settle();
    }

    QWidget* current() const { return window->pageStack()->currentWidget(); }

    HalcyteAppEngine engine;
    TestApplication application;
    MainWindow* window = nullptr;
    TestSettingsPage* settings = nullptr;
    TestWaitingPage* waiting = nullptr;
    TestTransferPage* transfer = nullptr;
    qint64 now = 1000;
};

TEST_F(MainWindowTest, PagesArePushedAndPoppedInOrderOverTheBasePage)
{
    MainWindow& w = build();
    QWidget* const start = w.startPage();
    QWidget* const prompt = w.promptPage();
    QWidget* const progress = w.progressPage();
    EXPECT_EQ(current(), start);
    EXPECT_EQ(w.basePage(), start);

    struct Step
    {
        char const* what;
        QWidget* page;
        bool show;
        QWidget* visible;
        // Counts pushed pages only; the base page is not on the stack, so 0 means that it is
        // showing.
        int depth;
    };
    // The rows are one running sequence, each starting from the stack the row before left. Pushing
    // the page already on top changes nothing, but a page further down is pushed again: prompt,
    // settings, prompt gives depth 3. A pop removes the topmost entry of that page, wherever it
    // lies, so the next row leaves prompt, settings with settings showing. Popping a page that is
    // not there is harmless.
    Step const steps[] = {
        {"push settings", settings, true, settings, 1},
        {"push prompt", prompt, true, prompt, 2},
        {"push prompt again", prompt, true, prompt, 2},
        {"pop settings under it", settings, false, prompt, 1},
        {"pop a page not pushed", progress, false, prompt, 1},
        {"push settings over prompt", settings, true, settings, 2},
        {"push prompt a second time", prompt, true, prompt, 3},
        {"pop the top", prompt, false, settings, 2},
        {"pop settings", settings, false, prompt, 1},
        {"pop prompt", prompt, false, start, 0},
        {"pop on an empty stack", prompt, false, start, 0},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.what);
        w.overrideCentralWidget(step.page, step.show);
        EXPECT_EQ(current(), step.visible);
        EXPECT_EQ(w.overrideStack().size(), step.depth);
    }

    // The base page changes under pushed pages without showing.
    w.overrideCentralWidget(settings, true);
    w.onProjectOpened();
    EXPECT_EQ(w.basePage(), static_cast<QWidget*>(w.mainWidget()));
    EXPECT_EQ(current(), settings);
    // Drops the pushed pages in one go, which brings up the base page as it is now, not the one
    // that was there when they were pushed.
    w.hideOverrideWidgets();
    EXPECT_EQ(current(), static_cast<QWidget*>(w.mainWidget()));
    w.onProjectClosed();
    EXPECT_EQ(current(), start);
}

TEST_F(MainWindowTest, InstallsThePopoverLookAndTheLogViews)
{
    MainWindow& w = build(RunMode::Remote);
    EXPECT_NE(dynamic_cast<HalcytePopoverWidgetDelegate*>(&Popover::defaultDelegate()), nullptr);
    ASSERT_NE(w.startPage()->logPage(), nullptr);
    EXPECT_NE(w.startPage()->logPage()->findChild<LogView*>(), nullptr);
    // The main widget makes its log view only over the engine's log.
    ASSERT_TRUE(MainWidgetParts::get().logView);
    // Declared before parent, so the view made below, a child of parent, is destroyed before the
    // model it reads.
    LogFilterModel model;
    QWidget parent;
    EXPECT_NE(dynamic_cast<LogView*>(MainWidgetParts::get().logView(model, &parent)), nullptr);
    // The delegate and both log view factories are program-wide and not among the things
    // TearDown() resets by itself, so they are cleared here.
    Popover::setDefaultDelegate(nullptr);
    BlankSlateParts::get().logView = nullptr;
    MainWidgetParts::get().logView = nullptr;
}

TEST_F(MainWindowTest, TitleNamesProjectProcessorAndApplication)
{
    struct Case
    {
        char const* path;
        char const* serial; // null: no platform configuration
        char const* processorName;
        char const* title;
    };
    // The title joins project, processor and application with " - " and leaves out empty parts
    // together with their separator. The project is the last component of its path, so
    // "/shows/Show1" gives "Show1". The processor reads "Stage (1234)" with a name, the bare
    // serial "1234" without one, and nothing when the serial is empty too.
    Case const cases[] = {
        {"", nullptr, "", "Quorvel Remote"},
        {"/shows/Show1", nullptr, "", "Show1 - Quorvel Remote"},
        {"/shows/Show1", "1234", "Stage", "Show1 - Stage (1234) - Quorvel Remote"},
        {"/shows/Show1", "1234", "", "Show1 - 1234 - Quorvel Remote"},
        {"", "1234", "Stage", "Stage (1234) - Quorvel Remote"},
        {"/shows/Show1", "", "", "Show1 - Quorvel Remote"}, // the offline editor's configuration
    };
    MainWindow& w = build();
    EXPECT_EQ(w.windowTitle().toStdString(), "Quorvel Remote");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        application.projectPath = QString::fromUtf8(c.path);
        application.configuration =
            c.serial ? std::make_shared<SerialConfiguration>(QString::fromUtf8(c.serial)) : nullptr;
        // The second row assigns the same empty name as the first and still expects a new title,
        // so the refresh must follow from the assignment itself and not from a changed value.
        ProcessorProperties::Data data;
        data.userName = QString::fromUtf8(c.processorName);
        // A change of the processor's properties refreshes the title.
        *ProcessorProperties::get() = data;
        EXPECT_EQ(w.windowTitle().toStdString(), c.title);
    }
}

TEST_F(MainWindowTest, TitleFollowsSerialNumberAndProjectName)
{
    MainWindow& w = build(RunMode::Remote);
    auto configuration = std::make_shared<SerialConfiguration>(QStringLiteral("1"));
    application.configuration = configuration;
    w.setPlatformConfiguration(0, configuration);
    auto* const model = static_cast<SerialModel*>(configuration->processorStatusModel());
    model->serial = QStringLiteral("77");
    model->emitValueChanged(9);
    // Still the bare application name, although the configuration arrived with serial "1" and now
    // holds "77": neither installing it nor a change of property 9 recomputes the title. Only the
    // change of property 10 below does.
    EXPECT_EQ(w.windowTitle().toStdString(), "Quorvel Remote");
    model->emitValueChanged(10);
    EXPECT_EQ(w.windowTitle().toStdString(), "77 - Quorvel Remote");
    // Path and reported name are set alike, so the expected title is the same whichever of the two
    // the window reads.
    application.projectPath = QStringLiteral("Live");
    w.refreshProjectName(QStringLiteral("Live"));
    EXPECT_EQ(w.windowTitle().toStdString(), "Live - 77 - Quorvel Remote");
}

TEST_F(MainWindowTest, StartUpProgressShowsItsPageUntilComplete)
{
    MainWindow& w = build();
    QWidget* const progress = w.progressPage();
    struct Step
    {
        unsigned long done;
        unsigned long total;
        QWidget* visible;
    };
    // A total of 0 counts as work still to do, not as finished, so 0 of 0 shows the page. 10 of 10
    // takes it down, and the late 3 of 10 must not bring it back: completion is final.
    Step const steps[] = {{0, 0, progress}, {5, 10, progress}, {10, 10, w.startPage()}, {3, 10, w.startPage()}};
    for (Step const& step : steps) {
        SCOPED_TRACE(step.done);
        w.setProgress(step.done, step.total);
        EXPECT_EQ(current(), step.visible);
    }
    // The text is passed on to the page even though the page is no longer showing.
    w.setProgressInfo(QStringLiteral("Loading"));
    EXPECT_EQ(w.progressPage()->textLabel()->text().toStdString(), "Loading");
}

TEST_F(MainWindowTest, OnlyLongTransfersShowTheirPage)
{
    MainWindow& w = build(RunMode::Remote);
    ASSERT_NE(transfer, nullptr);
    ProgressHandler& handler = w.fileTransferProgressHandler;
    struct Report
    {
        qint64 at;
        unsigned long done;
        bool shown;
    };
    struct Case
    {
        char const* what;
        std::vector<Report> reports;
    };
    // The page appears only when more than 500 ms have passed since the start: at 500 it is still
    // hidden, at 501 it shows. The last report, 10 of 10, takes it down again. The short transfer
    // ends after 310 ms and so never shows it.
    Case const cases[] = {
        {"short", {{0, 1, false}, {150, 5, false}, {300, 9, false}, {310, 10, false}}},
        {"long", {{0, 1, false}, {500, 3, false}, {501, 4, true}, {2000, 9, true}, {2001, 10, false}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock carries on from the case before and never jumps back. The short case runs from
        // 1000 to 1310, so the long one starts at 1310 and first shows its page at 1811.
        qint64 const start = now;
        handler.start(10);
        for (Report const& report : c.reports) {
            SCOPED_TRACE(report.at);
            now = start + report.at;
            // Called without a window object and with a null last argument, as a plain callback
            // would be; the function has to find the window by itself.
            MainWindow::fileTransferProgress(report.done, 10, nullptr);
            EXPECT_EQ(current() == transfer, report.shown);
            EXPECT_EQ(transfer->progress, std::make_pair(report.done, 10UL));
        }
        // Checked before finish(), so it is the final report that must have removed the page.
        EXPECT_TRUE(w.overrideStack().isEmpty());
        handler.finish();
    }
    MainWindow::fileTransferInfo(QStringLiteral("Uploading"), QString(), nullptr);
    EXPECT_EQ(transfer->text.toStdString(), "Uploading");
    MainWindow::fileTransferInfo(QStringLiteral("Uploading"), QStringLiteral("a.bin"), nullptr);
    EXPECT_EQ(transfer->text.toStdString(), "Uploading - a.bin");
}

TEST_F(MainWindowTest, StatesPushTheWaitingAndOperationPages)
{
    MainWindow& w = build(RunMode::Remote);
    ASSERT_NE(waiting, nullptr);
    // A page pushed beforehand makes a pop distinguishable from a return to the base page: leaving
    // a state must show the settings, not the start page.
    w.overrideCentralWidget(settings, true);
    post(WaitForProjectEventType);
    EXPECT_EQ(current(), waiting);
    EXPECT_EQ(waiting->text.toStdString(), "Waiting for processor to open the project...");
    EXPECT_FALSE(waiting->syncing);
    post(StartSyncingEventType);
    EXPECT_EQ(current(), waiting);
    // Settings and waiting, 2 in all: syncing reuses the waiting page with a new text instead of
    // pushing it a second time.
    EXPECT_EQ(w.overrideStack().size(), 2);
    EXPECT_EQ(waiting->text.toStdString(), "Syncing project with processor...");
    EXPECT_TRUE(waiting->syncing);
    EXPECT_FALSE(waiting->cancelVisible);
    post(StopSyncingEventType);
    EXPECT_EQ(current(), settings);

    struct Case
    {
        // A pointer to member function, so the entry handlers can be called directly, without
        // taking the state machine through a real save, close, import or export.
        void (MainWindow::*enter)();
        char const* text;
    };
    Case const cases[] = {
        {&MainWindow::enteredProjectSavingState, "Saving project..."},
        {&MainWindow::enteredProjectClosingState, "Closing project..."},
        {&MainWindow::enteredProjectImportingState, "Importing project..."},
        {&MainWindow::enteredProjectExportingState, "Exporting project..."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        (w.*c.enter)();
        EXPECT_EQ(current(), w.projectOperationPage());
        EXPECT_EQ(w.projectOperationPage()->textLabel()->text().toStdString(), c.text);
        // isVisibleTo() asks whether the button would show if its page did, so the answer does not
        // depend on the window being on screen.
        EXPECT_FALSE(w.projectOperationPage()->cancelButton()->isVisibleTo(w.projectOperationPage()));
        // The four operations share one page and one exit, so each pass must end where it began or
        // the next would start on a deeper stack.
        w.exitedProjectOperationState();
        EXPECT_EQ(current(), settings);
    }
}

// Syncing follows waiting for a project in one step of the machine and keeps
// the waiting page up: the page under it is neither shown nor hidden on the
// way. Leaving either state for another one shows the page under it.
TEST_F(MainWindowTest, SyncingAfterWaitingLeavesThePageUnderItAlone)
{
    MainWindow& w = build(RunMode::Remote);
    ASSERT_NE(waiting, nullptr);
    QWidget* const start = w.startPage();
    post(WaitForProjectEventType);
    ASSERT_EQ(current(), waiting);
    // Created after the waiting page is up, so it counts only what the syncing transition causes.
    // A pop followed by a push would end on the same page and pass the check of current(), but
    // would give two changes here.
    QSignalSpy changes(w.pageStack(), &QStackedWidget::currentChanged);
    post(StartSyncingEventType);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(current(), waiting);
    EXPECT_EQ(waiting->text.toStdString(), "Syncing project with processor...");
    post(StopSyncingEventType);
    EXPECT_EQ(current(), start);
    post(WaitForProjectEventType);
    EXPECT_EQ(current(), waiting);
    post(StopWaitingForProjectEventType);
    EXPECT_EQ(current(), start);
    EXPECT_TRUE(w.overrideStack().isEmpty());
}

TEST_F(MainWindowTest, ActionsOpenTheirSettingsPages)
{
    MainWindow& w = build();
    ASSERT_NE(HalcyteActions::showSettings, nullptr);
    ASSERT_NE(HalcyteActions::showCrashReports, nullptr);
    ASSERT_NE(HalcyteActions::showFixtureLibrary, nullptr);
    EXPECT_EQ(HalcyteActions::showCrashReports->toolTip().toStdString(), "View Crash Report");
    EXPECT_EQ(HalcyteActions::toggleFullScreen->shortcut(), QKeySequence(0x6000046));
    std::vector<QWidget*> shownWhileOpen;
    // Notes the visible page from inside exec(). After exec() has returned the page is popped
    // again, so looking later would only find the start page.
    settings->whileOpen = [&] { shownWhileOpen.push_back(current()); };
    HalcyteActions::showSettings->trigger();
    HalcyteActions::showCrashReports->trigger();
    HalcyteActions::showFixtureLibrary->trigger();
    // The arguments in the order the actions are triggered below; only the fixture library asks
    // for its page to be shown solo.
    std::vector<std::pair<int, bool>> const expected{{-1, false}, {8, false}, {3, true}};
    EXPECT_EQ(settings->opened, expected);
    EXPECT_EQ(shownWhileOpen, std::vector<QWidget*>(3, settings));
    EXPECT_EQ(current(), w.startPage());
    MainWindow::destroy();
    // The actions are reached through global pointers, which must be null once the window is gone,
    // so that nobody triggers a deleted action.
    EXPECT_EQ(HalcyteActions::showSettings, nullptr);
}

TEST_F(MainWindowTest, PromptRunsOnItsPage)
{
    MainWindow& w = build();
    w.show();
    QWidget* seen = nullptr;
    // prompt() does not return until its page is hidden, so the check is queued first and runs in
    // the event loop inside that call. Without the hide() the test would hang.
    QTimer::singleShot(0, &w, [&] {
        seen = current();
        w.promptPage()->hide();
    });
    w.prompt(QStringLiteral("Refused"), QPixmap(), QString(), 0);
    EXPECT_EQ(seen, w.promptPage());
    EXPECT_EQ(current(), w.startPage());
}

TEST_F(MainWindowTest, RemovingTheConfigurationClearsPagesOnlyInTheRemoteClient)
{
    for (unsigned int mode : {RunMode::Offline, RunMode::Remote}) {
        SCOPED_TRACE(mode);
        MainWindow& w = build(mode);
        w.show();
        // A top-level dialog with no parent, unrelated to the window. The remote client must close
        // it as well, while the offline mode leaves both it and the pushed prompt page alone.
        QDialog box;
        box.show();
        w.overrideCentralWidget(w.promptPage(), true);
        w.setPlatformConfiguration(0, nullptr);
        bool const remote = mode == RunMode::Remote;
        EXPECT_EQ(box.isVisible(), !remote);
        EXPECT_EQ(w.overrideStack().isEmpty(), remote);
        EXPECT_EQ(current(), remote ? static_cast<QWidget*>(w.startPage()) : w.promptPage());
        // The next pass builds a window in another mode, so this one must be gone first.
        MainWindow::destroy();
    }
}

TEST_F(MainWindowTest, ClosingAsksTheApplication)
{
    MainWindow& w = build();
    w.show();
    application.allowShutdown = false;
    // close() returns false when the close event is refused. Each attempt asks the application
    // once, the refused one included, which makes two requests in the end.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    application.allowShutdown = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(application.shutdownRequests, 2);
}

TEST_F(MainWindowTest, GeometryIsKeptAcrossRuns)
{
    VersionedSettings& store = *VersionedSettings::get();
    // The store is shared by the tests of this program, and a window destroyed earlier has left
    // its placement in it. Removing the three keys gives the first window below a fresh start.
    store.remove(QStringLiteral("Geometry/Position"), true);
    store.remove(QStringLiteral("Geometry/Size"), true);
    store.remove(QStringLiteral("Geometry/Maximised"), true);
    {
        MainWindow& w = build();
        QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(available.contains(w.geometry().center()) || !available.isValid());
        w.move(40, 30);
        w.resize(700, 500);
        // Destroying the window is what writes its placement to the store.
        MainWindow::destroy();
    }
    EXPECT_EQ(store.value(QStringLiteral("Geometry/Size"), QSize(), false).toSize(), QSize(700, 500));
    // The fallback is the opposite of the expected value, so a missing key would fail the test
    // instead of passing by chance.
    EXPECT_EQ(store.value(QStringLiteral("Geometry/Maximised"), true, false).toBool(), false);
    MainWindow& w = build();
    EXPECT_EQ(w.size(), QSize(700, 500));
    EXPECT_EQ(w.pos(), QPoint(40, 30));
}

TEST_F(MainWindowTest, WithoutAStoredPlacementTheWindowFillsItsScreen)
{
    VersionedSettings& store = *VersionedSettings::get();
    store.remove(QStringLiteral("Geometry/Position"), true);
    store.remove(QStringLiteral("Geometry/Size"), true);
    store.remove(QStringLiteral("Geometry/Maximised"), true);
    MainWindow& w = build();
    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    // pos() is the corner of the frame while size() leaves the frame out. Position and size are
    // stored and restored as this pair, which is why the tests compare it rather than geometry().
    EXPECT_EQ(QRect(w.pos(), w.size()), available);
}

TEST_F(MainWindowTest, AWindowThatGrowsPastTheScreenEdgeMovesBackOntoIt)
{
    MainWindow& w = build();
    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    w.show();
    // The frame's margins are known only once the window system has shown the window, and the
    // checks below use frameGeometry().
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Placed as a user may leave it, smaller than the screen.
    w.resize(available.size() / 2);
    QSize const before = w.size();
    // Leaves a small gap at the right and bottom. On a screen of 1000 by 800 at the origin, the
    // window is 500 by 400 and goes to 489, 389; its last column is 988, 11 short of 999. Growing
    // by 60 must then cross both edges.
    w.move(available.right() - before.width() - 10, available.bottom() - before.height() - 10);
    QCoreApplication::processEvents();
    ASSERT_TRUE(available.contains(QRect(w.pos(), w.size())));
    // As the editor's minimum size does when a project opens.
    QSize const grown = before + QSize(60, 60);
    // The grown window must still fit on the screen, otherwise the first half would already test
    // the case of the second.
    ASSERT_TRUE(available.width() > grown.width() && available.height() > grown.height());
    // A minimum above the present size makes Qt enlarge the window at once, with its top-left
    // corner in place, so it now reaches past the screen.
    w.setMinimumSize(grown);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.size(), grown);
    // Its frame, as the window system draws it, ends at the screen's edges.
    EXPECT_EQ(w.frameGeometry().bottomRight(), available.bottomRight());
    // Larger than the screen: its top-left corner stays on it.
    w.setMinimumSize(available.size() + QSize(100, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.pos(), available.topLeft());
}

// The free functions on a plain widget, under a name of their own.
class WindowGeometryTest : public ::testing::Test
{
protected:
    WindowGeometryTest() { sandboxMainWindowSettingsOnce(); }
    // Clears the keys the tests below write under the name "Probe", so none of them finds a
    // placement left by another. The main window's own keys lie directly under "Geometry" and are
    // not touched.
    void SetUp() override { store.removeGroup(QStringLiteral("Geometry/Probe"), true); }
    VersionedSettings& store = *VersionedSettings::get();
};

TEST_F(WindowGeometryTest, RestoresWhatWasSavedOnAVisibleScreen)
{
    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        char const* what;
        QPoint storedPosition;
        bool visible;
    };
    Case const cases[] = {
        {"on screen", available.topLeft() + QPoint(10, 20), true},
        {"on a screen that is gone", QPoint(-50000, -50000), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        store.setValue(QStringLiteral("Geometry/Probe/Position"), c.storedPosition);
        store.setValue(QStringLiteral("Geometry/Probe/Size"), QSize(300, 200));
        QWidget widget;
        restoreWindowGeometry(store, &widget, QStringLiteral("Probe"), QRect(0, 0, 100, 100));
        EXPECT_EQ(widget.size(), QSize(300, 200));
        // The stored size is kept in both cases. A position on no present screen is dropped and
        // the window is centred on the primary screen instead, not placed at the default rectangle
        // passed in.
        if (c.visible)
            EXPECT_EQ(widget.pos(), c.storedPosition);
        else
            EXPECT_EQ(QRect(widget.pos(), widget.size()).center(), available.center());
    }
}

TEST_F(WindowGeometryTest, AStoredRectangleLargerOrBeyondTheScreenIsFittedOntoIt)
{
    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    QSize const large = available.size() + QSize(500, 20);
    struct Case
    {
        char const* what;
        QPoint storedPosition;
        QSize storedSize;
        QRect expected;
    };
    // Size is cut to the screen first, then the position is moved just far enough. QRect::right()
    // is left + width - 1, hence the 299 and 199. On a screen of 1000 by 800 at the origin, a 300
    // by 200 window stored at 899, 749 goes to 700, 600 and ends exactly at 999, 799. A window
    // that is only too tall keeps its horizontal offset of 30.
    Case const cases[] = {
        {"larger than the screen", available.topLeft(), large, available},
        {"taller than the screen, lower down", available.topLeft() + QPoint(30, 40),
         QSize(300, available.height() + 20), QRect(available.left() + 30, available.top(), 300, available.height())},
        {"over the right and bottom edges", available.bottomRight() - QPoint(100, 50), QSize(300, 200),
         QRect(available.right() - 299, available.bottom() - 199, 300, 200)},
        {"above and left of the screen", available.topLeft() - QPoint(120, 80), QSize(300, 200),
         QRect(available.topLeft(), QSize(300, 200))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        store.setValue(QStringLiteral("Geometry/Probe/Position"), c.storedPosition);
        store.setValue(QStringLiteral("Geometry/Probe/Size"), c.storedSize);
        QWidget widget;
        restoreWindowGeometry(store, &widget, QStringLiteral("Probe"), QRect(0, 0, 100, 100));
        EXPECT_EQ(QRect(widget.pos(), widget.size()), c.expected);
        EXPECT_TRUE(available.contains(QRect(widget.pos(), widget.size())));
    }
}

TEST_F(WindowGeometryTest, WithoutStoredValuesUsesTheSizeHintOrTheDefault)
{
    QWidget widget; // no layout: an invalid size hint
    ASSERT_LT(widget.sizeHint().width(), 0);
    // The default rectangle has no valid size and neither has the size hint, so 1024 by 768 is
    // used, cut down where the screen is smaller.
    restoreWindowGeometry(store, &widget, QStringLiteral("Probe"), QRect(0, 0, -1, -1));
    EXPECT_EQ(widget.size(), QSize(1024, 768).boundedTo(QGuiApplication::primaryScreen()->availableSize()));

    QWidget other;
    // A default with a valid size is taken whole, position included.
    restoreWindowGeometry(store, &other, QStringLiteral("Probe"), QRect(5, 6, 320, 240));
    EXPECT_EQ(QRect(other.pos(), other.size()), QRect(5, 6, 320, 240));
}

TEST_F(WindowGeometryTest, AFramedWindowIsFittedOntoTheScreenFrameIncluded)
{
    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    QMargins const frame(1, 20, 1, 5);
    // The sums of the margins above, 1 + 1 and 20 + 5. The two must be changed together: a frame
    // of 302 by 225 stands for a client area of 300 by 200.
    QSize const extra(2, 25);
    struct Case
    {
        char const* what;
        QRect frameRect;
        QSize minimum;
        // The corner of the frame together with the size of the client area, not of the frame.
        QRect expected;
    };
    // The small window's frame is 302 wide and starts 150 left of the screen's right edge, so it
    // must move to right - 301 for its last column to meet that edge. In the last row the client
    // area already equals its minimum and cannot shrink, so only its position is corrected.
    // QSize() stands for no minimum.
    Case const cases[] = {
        {"a client as large as the screen shrinks by its frame", QRect(available.topLeft(), available.size() + extra),
         QSize(), QRect(available.topLeft(), available.size() - extra)},
        {"a small window over the right edge moves left, frame included",
         QRect(available.right() - 150, available.top() + 10, 302, 225), QSize(),
         QRect(available.right() - 301, available.top() + 10, 300, 200)},
        {"a window that fits stays", QRect(available.topLeft() + QPoint(5, 5), QSize(302, 225)), QSize(),
         QRect(available.topLeft() + QPoint(5, 5), QSize(300, 200))},
        {"a minimum larger than the screen keeps the top-left on it",
         QRect(available.topLeft() + QPoint(40, 30), available.size() + QSize(100, 100)),
         available.size() + QSize(98, 75), QRect(available.topLeft(), available.size() + QSize(98, 75))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Frame and margins are passed in as plain values, so the result does not depend on
        // whether the platform draws a frame at all.
        EXPECT_EQ(fittedWindowRect(c.frameRect, frame, c.minimum), c.expected);
    }
}

TEST_F(WindowGeometryTest, AMaximisedWindowKeepsItsNormalPlacement)
{
    {
        QWidget widget;
        widget.setGeometry(60, 70, 400, 300);
        widget.show();
        widget.showMaximized();
        saveWindowGeometry(store, &widget, QStringLiteral("Probe"));
    }
    EXPECT_TRUE(store.value(QStringLiteral("Geometry/Probe/Maximised"), false, false).toBool());
    // The size before maximising, not that of the screen. Saving the maximised size would leave
    // nothing smaller to return to.
    EXPECT_EQ(store.value(QStringLiteral("Geometry/Probe/Size"), QSize(), false).toSize(), QSize(400, 300));
    QWidget restored;
    restoreWindowGeometry(store, &restored, QStringLiteral("Probe"), QRect(0, 0, 10, 10));
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
    restored.show();
    // Leaving the maximised state must give the stored 400 by 300, so restoring has to set the
    // normal size as well as the state, and not use the 10 by 10 default.
    restored.showNormal();
    EXPECT_EQ(restored.size(), QSize(400, 300));
}

} // namespace MainWindowTestCases
