#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include "remote_app_arguments.h"
#include "test_management_app.h"

#include <appengine/halcyte_actions.h>
#include <appengine/run_mode.h>
#include <fixture_library/disk_fixture_library.h>
#include <gorvik_widgets/buttons/command_button.h>
#include <gorvik_core/progress_handler.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/connection/mode_select_dialog.h>
#include <widgets/main_window/main_window.h>

#include <modal_answer.h>
#include <qt_printers.h>

#include <QAction>
#include <QCommandLineParser>
#include <QEvent>
#include <QFile>
#include <QFileOpenEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace RemoteManagementAppTestCases {

using Mode = RemoteManagementApp::Mode;

// The real application object with its protected steps reachable and the
// detached start recorded instead of run.
class ExposedRemoteApp : public RemoteManagementApp
{
public:
    ExposedRemoteApp(int& argc, char** argv)
        : RemoteManagementApp(argc, argv)
    {
    }

    using RemoteManagementApp::cleanup;
    using RemoteManagementApp::initialiseFixtureLibrary;
    using RemoteManagementApp::initialisePostflight;
    using RemoteManagementApp::shutdownPrivate;

    QStringList started;

protected:
    bool startDetached(QString const& program, QStringList const& arguments) override
    {
        started = QStringList{program} + arguments;
        return true;
    }
};

// Fails the test and closes any modal window that appears while the event
// loop runs: the steps under test must not ask anything.
void failOnAnyModal(int passesLeft = 200)
{
    QTimer::singleShot(0, [passesLeft] {
        if (QWidget* const modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (passesLeft > 0)
            failOnAnyModal(passesLeft - 1);
    });
}

class RemoteManagementAppTest : public ::testing::Test
{
protected:
    void TearDown() override { ManagementApp::destroy(); }

    // The object as the program makes it.
    RemoteManagementApp* create(std::initializer_list<QByteArray> arguments)
    {
        m_arguments = std::make_unique<RemoteAppArguments>(arguments);
        return static_cast<RemoteManagementApp*>(RemoteManagementApp::create(m_arguments->argc(), m_arguments->argv()));
    }

    ExposedRemoteApp* createExposed(std::initializer_list<QByteArray> arguments)
    {
        m_arguments = std::make_unique<RemoteAppArguments>(arguments);
        auto* const app = new ExposedRemoteApp(m_arguments->argc(), m_arguments->argv());
        ManagementApp::setInstance(app);
        return app;
    }

    TemporaryHome m_home;
    std::unique_ptr<RemoteAppArguments> m_arguments;
};

TEST_F(RemoteManagementAppTest, CommandLineChoosesTheModeAndTheProjectFile)
{
    QTemporaryDir folder;
    QString const existing = folder.filePath(QStringLiteral("wall.qvp"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QByteArray const present = existing.toLocal8Bit();
    QByteArray const absent = folder.filePath(QStringLiteral("gone.qvp")).toLocal8Bit();

    struct Case {
        char const* name;
        std::initializer_list<QByteArray> arguments;
        Mode mode;
        bool projectNamed;
    };
    Case const cases[] = {
        {"nothing: the dialog decides", {}, RemoteManagementApp::UndecidedMode, false},
        {"offline", {"--offline"}, RemoteManagementApp::OfflineMode, false},
        {"remote", {"--remote"}, RemoteManagementApp::RemoteMode, false},
        {"remote alone ignores the project", {"--remote", present}, RemoteManagementApp::RemoteMode, false},
        {"both options: the dialog decides", {"--offline", "--remote"}, RemoteManagementApp::UndecidedMode, false},
        {"both options and a missing file", {"--offline", "--remote", absent}, RemoteManagementApp::OfflineMode, false},
        {"both options and a file", {"--remote", "--offline", present}, RemoteManagementApp::OfflineMode, true},
        {"a project file alone", {present}, RemoteManagementApp::OfflineMode, true},
        {"a missing project file", {absent}, RemoteManagementApp::OfflineMode, false},
        {"developer and index switches", {"-d", "--enable_bsp_index"}, RemoteManagementApp::UndecidedMode, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementApp* const app = create(c.arguments);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->mode(), c.mode);
        EXPECT_EQ(app->commandLineProjectPath(), c.projectNamed ? existing : QString());
        ManagementApp::destroy();
    }
}

TEST_F(RemoteManagementAppTest, TheParserReportsWhatItCannotAcceptWithoutEndingTheProcess)
{
    struct Case {
        char const* name;
        QStringList arguments;
        bool error;
        bool help;
    };
    Case const cases[] = {
        {"unknown option", {"quorvel", "--bogus"}, true, false},
        {"value given to a switch", {"quorvel", "--offline=yes"}, true, false},
        {"help", {"quorvel", "--help"}, false, true},
        {"short help", {"quorvel", "-h"}, false, true},
        {"help with Qt's options", {"quorvel", "--help-all"}, false, true},
        {"plain", {"quorvel", "--offline"}, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QCommandLineParser parser;
        RemoteManagementApp::CommandLine const line = RemoteManagementApp::parseCommandLine(parser, c.arguments);
        EXPECT_EQ(!line.error.isEmpty(), c.error) << line.error.toStdString();
        EXPECT_EQ(line.helpRequested, c.help);
    }
    QCommandLineParser parser;
    EXPECT_TRUE(RemoteManagementApp::parseCommandLine(parser, {"quorvel", "--bogus"}).error.contains("bogus"));
}

TEST_F(RemoteManagementAppTest, AProjectArgumentThatNamesNoFileSaysWhy)
{
    struct Case {
        char const* name;
        QString argument;
        char const* reason; // empty: no problem
    };
    QString const undecodable = QStringLiteral("/tmp/show") + QChar(QChar::ReplacementCharacter) + QStringLiteral(".hfb");
    Case const cases[] = {
        {"no argument", QString(), ""},
        {"a missing file", QStringLiteral("/nonexistent/show.hfb"), "there is no such file"},
        {"a name that was not valid text", undecodable, "not valid text"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QCommandLineParser parser;
        QStringList arguments{"quorvel"};
        if (!c.argument.isEmpty())
            arguments << c.argument;
        RemoteManagementApp::CommandLine const line = RemoteManagementApp::parseCommandLine(parser, arguments);
        EXPECT_TRUE(line.projectPath.isEmpty());
        if (*c.reason == 0) {
            EXPECT_TRUE(line.projectProblem.isEmpty());
        } else {
            EXPECT_TRUE(line.projectProblem.contains(QLatin1String(c.reason))) << line.projectProblem.toStdString();
            EXPECT_TRUE(line.projectProblem.startsWith(c.argument));
        }
    }
}

TEST_F(RemoteManagementAppTest, ASecondCreateReturnsTheFirstObject)
{
    RemoteManagementApp* const first = create({"--offline"});
    RemoteAppArguments more({"--remote"});
    EXPECT_EQ(RemoteManagementApp::create(more.argc(), more.argv()), first);
    EXPECT_EQ(first->mode(), RemoteManagementApp::OfflineMode);
}

// Runs `step` once the launch has shown the main window with its start
// page: looked at whenever a window shows, not on a clock. A launch that never
// gets there fails the test and ends the program's loop at a limit that only
// a failure reaches.
class WhenTheWindowIsUp : public QObject
{
public:
    explicit WhenTheWindowIsUp(std::function<void()> step)
        : QObject(QCoreApplication::instance())
        , m_step(std::move(step))
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] {
            finish();
            ADD_FAILURE() << "the main window did not come up";
            QCoreApplication::exit(2);
        });
        m_limit.start(std::chrono::minutes(2));
        QTimer::singleShot(0, this, &WhenTheWindowIsUp::check);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's own show, and the pages that show inside it.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            QTimer::singleShot(0, this, &WhenTheWindowIsUp::check);
        return false;
    }

private:
    void check()
    {
        if (m_done)
            return;
        MainWindow* const window = MainWindow::get();
        if (!window || !window->isVisible() || !window->startPage())
            return;
        finish();
        m_step();
    }

    void finish()
    {
        m_done = true;
        m_limit.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    std::function<void()> m_step;
    QTimer m_limit;
    bool m_done = false;
};

void whenTheWindowIsUp(std::function<void()> step)
{
    new WhenTheWindowIsUp(std::move(step));
}

QStringList remoteManagementAppActionTexts(QWidget const* page)
{
    QStringList texts;
    for (QAction* action : page->actions())
        texts << action->text();
    return texts;
}

// The mode dialog is shown when the command line leaves the mode open; its
// buttons choose the mode, which reaches the run mode, the main window comes
// up with the start page (New, Open, Settings and Exit in the offline editor)
// and Exit then quits with 0 without asking anything (no project is open).
TEST_F(RemoteManagementAppTest, TheModeDialogsButtonsChooseTheModeAndExitQuitsWithZero)
{
    struct Case {
        char const* name;
        bool remote;
        Mode mode;
        QStringList startPage;
    };
    Case const cases[] = {
        {"offline editor", false, RemoteManagementApp::OfflineMode, {"New...", "Open...", "Settings", "Exit"}},
        {"remote client", true, RemoteManagementApp::RemoteMode,
         {"Connect", "Refresh discovered processors", "Reload processor firmware", "Shutdown processors",
          "Reboot processors", "Settings", "Log", "Exit"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementApp* const app = create({});
        bool asked = false;
        QStringList startPage;
        bool recentFiles = false;
        ModalAnswer::next<ModeSelectDialog>([&asked, &c, &startPage, &recentFiles](ModeSelectDialog* dialog) {
            asked = true;
            whenTheWindowIsUp([&startPage, &recentFiles] {
                recentFiles = ManagementApp::instance()->getRecentFilesModel() != nullptr;
                BlankSlateWidget* const page = MainWindow::get()->startPage();
                EXPECT_EQ(MainWindow::get()->basePage(), page);
                // The remote client shows the connect page until a processor is there.
                startPage = remoteManagementAppActionTexts(RunMode::current() == RunMode::Remote ? page->connectPage()
                                                                                               : page->rootPage());
                failOnAnyModal();
                ASSERT_NE(HalcyteActions::exit, nullptr);
                HalcyteActions::exit->trigger();
            });
            ModalAnswer::click(dialog, c.remote ? static_cast<QAbstractButton*>(dialog->form().remoteButton)
                                                : static_cast<QAbstractButton*>(dialog->form().offlineButton));
        });
        EXPECT_EQ(app->exec(), 0);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(recentFiles);
        EXPECT_EQ(app->mode(), c.mode);
        EXPECT_EQ(RunMode::current(), static_cast<unsigned int>(c.mode));
        EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
        EXPECT_EQ(startPage, c.startPage);
        ManagementApp::destroy();
    }
}

TEST_F(RemoteManagementAppTest, ClosingTheModeDialogEndsTheProgramWithZero)
{
    struct Case {
        char const* name;
        bool escape;
    };
    Case const cases[] = {{"Close button", false}, {"Escape", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementApp* const app = create({});
        ModalAnswer::next<ModeSelectDialog>([&c](ModeSelectDialog* dialog) {
            if (c.escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                ModalAnswer::click(dialog, dialog->form().closeButton);
        });
        EXPECT_EQ(app->exec(), 0);
        EXPECT_EQ(app->mode(), RemoteManagementApp::UndecidedMode);
        ManagementApp::destroy();
    }
}

// Records, in order, the events posted to the application object and holds
// back the launch so that nothing starts.
class PostedEventLog : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ManagementApp::applicationLaunchedEventType()) {
            entries << QStringLiteral("launched");
            return true;
        }
        if (event->type() == QEvent::FileOpen)
            entries << QStringLiteral("file opened: ") + static_cast<QFileOpenEvent*>(event)->file();
        // The failed open's message box must not appear in this test.
        return event->type() == QEvent::MetaCall;
    }
    QStringList entries;
};

TEST_F(RemoteManagementAppTest, TheCommandLinesProjectFollowsTheLaunchInAFileOpenedEvent)
{
    QTemporaryDir folder;
    QString const existing = folder.filePath(QStringLiteral("wall.qvp"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        char const* name;
        std::initializer_list<QByteArray> arguments;
        QString path;
    };
    Case const cases[] = {
        {"a project file", {existing.toLocal8Bit()}, existing},
        {"no project file", {"--offline"}, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementApp* const app = create(c.arguments);
        PostedEventLog log;
        app->installEventFilter(&log);
        QCoreApplication::sendPostedEvents(app);
        app->removeEventFilter(&log);
        EXPECT_EQ(log.entries, QStringList({QStringLiteral("launched"), QStringLiteral("file opened: ") + c.path}));
        EXPECT_FALSE(app->projectSession().hasCurrentProject());
        ManagementApp::destroy();
    }
}

TEST_F(RemoteManagementAppTest, AModeOnTheCommandLineSkipsTheDialog)
{
    RemoteManagementApp* const app = create({"--remote"});
    QTimer::singleShot(0, [] {
        failOnAnyModal();
        HalcyteActions::exit->trigger();
    });
    EXPECT_EQ(app->exec(), 0);
    EXPECT_EQ(RunMode::current(), unsigned(RunMode::Remote));
}

TEST_F(RemoteManagementAppTest, TheOfflineEditorInstallsTheDiskLibraryAndTheRemoteClientNone)
{
    struct Case {
        char const* name;
        char const* option;
        bool disk;
    };
    Case const cases[] = {{"offline", "--offline", true}, {"remote", "--remote", false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ExposedRemoteApp* const app = createExposed({QByteArray(c.option)});
        // The steps run by hand here; the launch would run them again when
        // loading the shipped packs lets events through.
        QCoreApplication::removePostedEvents(app, ManagementApp::applicationLaunchedEventType());
        app->initialiseFixtureLibrary();
        EXPECT_EQ(dynamic_cast<DiskFixtureLibrary*>(app->engine().fixtureLibrary) != nullptr, c.disk);
        EXPECT_EQ(FixtureLibrary::pInstance.get(), app->engine().fixtureLibrary);
        ProgressHandler progress;
        EXPECT_TRUE(app->initialisePostflight(progress));
        if (c.disk) {
            auto* const library = static_cast<DiskFixtureLibrary*>(app->engine().fixtureLibrary);
            EXPECT_TRUE(library->isLoaded());
            // The offline editor keeps its packs apart from the remote client's.
            EXPECT_TRUE(library->packManager().workingFolder().contains(QStringLiteral("offline_fixture_packs")))
                << library->packManager().workingFolder().toStdString();
        }
        ManagementApp::destroy();
        EXPECT_EQ(FixtureLibrary::pInstance, nullptr);
    }
}

TEST_F(RemoteManagementAppTest, RestartStartsTheProgramAgainWithItsArguments)
{
    ExposedRemoteApp* const app = createExposed({"--offline", "-d"});
    app->restart();
    ASSERT_EQ(app->started.size(), 3);
    EXPECT_EQ(app->started.mid(1), (QStringList{"--offline", "-d"}));
}

} // namespace RemoteManagementAppTestCases
