/*
 * Checks the management application as a whole: the process-wide hooks it installs and removes,
 * the command runner, message boxes, notifications, events from other threads and the launch. The
 * test class makes one application per test and registers it as the instance; commands are refused
 * until giveUndoStack() has supplied the engine's undo stack. The launch tests build their own
 * application, whose steps can decline or throw. An expected message box gets its answer queued
 * before the call that opens it, because that call does not return until the box is closed.
 */
#include "test_management_app.h"

#include <main/project/project_session.h>

#include <modal_answer.h>

#include <appengine/application_core_state.h>
#include <appengine/files/file_management.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <appengine/processor_ui_core.h>
#include <appengine/run_on_main_event.h>
#include <appengine/undo_stack.h>
#include <commands/archive_command.h>
#include <halcyte_objects/data_model/canvas_capacity.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ManagementAppTestCases {

// A command whose check answers as told; its edits only count runs.
class CheckedCommand : public ArchiveCommand
{
public:
    // The counter is optional and borrowed. When given it must outlive the command, whose
    // destructor adds one to it.
    CheckedCommand(bool accept, QString const& error, int* destroyed = nullptr)
        : ArchiveCommand([] { return QStringLiteral("Move fixtures"); })
        , m_accept(accept)
        , m_error(error)
        , m_destroyed(destroyed)
    {
    }
    ~CheckedCommand() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    // The reason is set independently of the answer, so a refusal can come with a text or without
    // one. An empty error leaves the message unset, which is the silent refusal.
    bool prepare() override
    {
        if (!m_error.isEmpty())
            setErrorMessage(m_error);
        return m_accept;
    }

protected:
    // Both edits are empty, so the command can run without any project data; the tests tell from
    // state() whether it was run.
    void doArchiveEdit() override {}
    void undoArchiveEdit() override {}

private:
    bool m_accept;
    QString m_error;
    int* m_destroyed;
};

// An eye dropper that notes the threads it is asked to cancel a pick from.
class ThreadRecordingEyeDropper : public VideoFrameEyeDropper
{
public:
    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const&) override {}
    void retranslate() override {}
    // Reports that no pick was cancelled, so the event is not held back on this object's account.
    // The list is locked because calls may come from more than one thread.
    bool tryCancel(QObject*, QEvent*) override
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_threads.push_back(std::this_thread::get_id());
        return false;
    }
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoSnapshotStateChange(Archive::ObjectChangeSignal const&) override {}

    // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
    std::vector<std::thread::id> threads()
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::vector<std::thread::id> m_threads;
};

class ManagementAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<TestManagementApp>();
        ManagementApp::setInstance(m_app.get());
    }
    void TearDown() override
    {
        // Cleared first, so the instance pointer does not outlive the application it points to.
        // Both steps also work after a test that has already destroyed the application, since
        // m_app is then null.
        ManagementApp::setInstance(nullptr);
        m_app.reset();
    }
    // The runner needs the engine's undo stack, which start-up makes.
    UndoStack& giveUndoStack()
    {
        // Replaces the engine's whole processor core. Anything placed on an earlier core is lost,
        // and a reference returned by an earlier call dangles, so call this once and first.
        auto& engine = m_app->engine();
        engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        engine.processorUiCore->undoStack = std::make_unique<UndoStack>(std::nullopt);
        return *engine.processorUiCore->undoStack;
    }

    TemporaryHome m_home;
    std::unique_ptr<TestManagementApp> m_app;
};

TEST_F(ManagementAppTest, ConstructionInstallsTheProcessWideSeamsAndDestroyRemovesThem)
{
    // Nothing but the construction in SetUp has run so far, so the names, the environment variable
    // and the core state instance below are its work.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("QuorvelRemote"));
    EXPECT_EQ(QCoreApplication::organizationName(), ManagementApp::organisationName);
    EXPECT_FALSE(QCoreApplication::organizationName().isEmpty());
    EXPECT_EQ(qgetenv("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING"), QByteArray("1"));
    EXPECT_EQ(ApplicationCoreState::instance(), m_app.get());
    EXPECT_EQ(m_app->hardwareInitState(), 0u);
    ASSERT_TRUE(m_app->projectSession().operationsLock());

    // The command runner is this object's: without an undo stack it refuses.
    auto command = std::make_unique<CheckedCommand>(true, QString());
    EXPECT_FALSE(ArchiveCommand::execute(std::move(command)));
    UndoStack& stack = giveUndoStack();
    EXPECT_TRUE(ArchiveCommand::execute(std::make_unique<CheckedCommand>(true, QString())));
    EXPECT_EQ(stack.mainStack()->count(), 1);

    // Gives up ownership without deleting, because destroy() deletes the registered instance. Left
    // in m_app, the application would be deleted a second time in TearDown.
    m_app.release();
    ManagementApp::destroy();
    EXPECT_EQ(ManagementApp::instance(), nullptr);
    EXPECT_EQ(ApplicationCoreState::instance(), nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    // With the application gone there is no runner to take the command, yet execute() owns what it
    // was handed: it refuses and still destroys the command, once.
    int destroyed = 0;
    EXPECT_FALSE(ArchiveCommand::execute(std::make_unique<CheckedCommand>(true, QString(), &destroyed)));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ManagementAppTest, HardwareStatusBitsDecideWhetherAProjectMayOpen)
{
    // Bits 11, 14 and 20 set together still allow opening, and so does 14 alone. One bit outside
    // these is enough to refuse: bit 12 next to 11, bit 0 alone, or bit 31 alone.
    struct Case {
        uint32_t state;
        bool allowed;
    } const cases[] = {
        {0u, true},
        {(1u << 11) | (1u << 14) | (1u << 20), true},
        {1u << 14, true},
        {1u, false},
        {(1u << 11) | (1u << 12), false},
        {0x80000000u, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.state);
        m_app->setHardwareInitState(c.state);
        EXPECT_EQ(m_app->hardwareInitAllowsProjectOpen(), c.allowed);
    }
}

TEST_F(ManagementAppTest, ProcessorIdentityNamesTheSerialInBracketsAfterTheName)
{
    // The brackets need both parts: without a name the serial stands bare.
    EXPECT_EQ(ManagementApp::makeProcessorIdentityString(QString(), QStringLiteral("A123")), QStringLiteral("A123"));
    EXPECT_EQ(ManagementApp::makeProcessorIdentityString(QStringLiteral("Stage left"), QStringLiteral("A123")),
              QStringLiteral("Stage left (A123)"));
    // A serial not yet reported leaves no empty brackets.
    EXPECT_EQ(ManagementApp::makeProcessorIdentityString(QStringLiteral("Studio A"), QString()),
              QStringLiteral("Studio A"));
}

// A Qt message handler is a plain function and cannot capture a local list, so the texts are
// collected in a static one. It lasts for the whole process and has to be emptied before use.
std::vector<QString>& capturedWarnings()
{
    static std::vector<QString> warnings;
    return warnings;
}

// The type is ignored, so messages of every level are collected; the test searches them by their
// text.
void captureWarning(QtMsgType, QMessageLogContext const&, QString const& text)
{
    capturedWarnings().push_back(text);
}

TEST_F(ManagementAppTest, StartingWarnsAboutNoRegistrationTwice)
{
    // The first application has to go before another is made, since Qt allows one application
    // object at a time. Making a second in the same process is what runs the registration again.
    ManagementApp::setInstance(nullptr);
    m_app.reset();
    capturedWarnings().clear();
    QtMessageHandler const previous = qInstallMessageHandler(&captureWarning);
    m_app = std::make_unique<TestManagementApp>();
    // Put back straight after the construction, so that just the messages of that step are
    // captured and later ones take their usual way.
    qInstallMessageHandler(previous);
    ManagementApp::setInstance(m_app.get());
    for (QString const& warning : capturedWarnings())
        EXPECT_FALSE(warning.contains(QStringLiteral("already registered"))) << warning.toStdString();
    // The comparison the registration is for still works.
    CanvasCapacity const capacity;
    // The two variants are built separately from one value, so they are equal just when the values
    // themselves are compared.
    EXPECT_TRUE(QVariant::fromValue(capacity) == QVariant::fromValue(capacity));
}

TEST_F(ManagementAppTest, RunnerPushesAcceptedCommandsAndReportsRefusals)
{
    UndoStack& stack = giveUndoStack();
    struct Case {
        char const* name;
        bool accept;
        char const* error;
        int boxes;
        int pushed;
    } const cases[] = {
        {"accepted", true, "", 0, 1},
        {"refused with a reason", false, "Too many fixtures", 1, 0},
        {"refused silently", false, "", 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the command of the row before, so that the count below is this row's own.
        stack.clear();
        int boxes = 0;
        QString title;
        QString text;
        // Queued just for the row that expects a box, as an unused answer could be taken up by a
        // later one.
        if (c.boxes) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                ++boxes;
                title = box->windowTitle();
                text = box->text();
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                box->accept();
            });
        }
        smart_ptr<ArchiveCommand> command(new CheckedCommand(c.accept, QString::fromLatin1(c.error)));
        // execute() takes the handle by reference and empties it when it accepts the command. The
        // raw pointer still serves to look at the command afterwards, because the undo stack then
        // keeps it alive.
        ArchiveCommand* const raw = command.get();
        EXPECT_EQ(ArchiveCommand::execute(command), c.accept);
        EXPECT_EQ(stack.mainStack()->count(), c.pushed);
        EXPECT_EQ(boxes, c.boxes);
        if (c.accept) {
            EXPECT_FALSE(command);
            // Pushing onto a QUndoStack also runs the command, so an accepted one has been carried
            // out by the time execute() returns.
            EXPECT_EQ(raw->state(), 1);
        } else {
            // A refused command stays with the caller, never run.
            EXPECT_EQ(command.get(), raw);
            EXPECT_EQ(raw->state(), 0);
        }
        if (c.boxes) {
            // The box is titled with the command's own text, given in the constructor of
            // CheckedCommand, and shows the message set in prepare().
            EXPECT_EQ(title, QStringLiteral("Move fixtures"));
            EXPECT_EQ(text, QString::fromLatin1(c.error));
        }
    }
}

TEST_F(ManagementAppTest, MessagesAreShownInAnInformationBoxAndErrorsInACriticalOne)
{
    struct Case {
        char const* caption;
        char const* text;
        QMessageBox::Icon icon;
    } const cases[] = {
        {"Import", "Done", QMessageBox::Information},
        {"", "Plain", QMessageBox::Information},
        {"Error", "Unable to connect to the processor", QMessageBox::Critical},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.caption);
        QString title;
        QString text;
        // No row expects this value, so a box that never came up cannot pass the comparison.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        // Called through the base interface, the way code that knows just a MessageHandler reaches
        // the application.
        MessageHandler& handler = *m_app;
        handler.handleCaptionedMessage(QString::fromLatin1(c.caption), QString::fromLatin1(c.text));
        EXPECT_EQ(title, QString::fromLatin1(c.caption));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(icon, c.icon);
    }
}

TEST_F(ManagementAppTest, ALanguageChangeIsAnnouncedEvenWhenItsTranslationIsMissing)
{
    // Two preference changes go in and one announcement comes out: id 10 carries the language,
    // while id 3 is another preference and is not announced.
    QSignalSpy changed(m_app.get(), &ManagementApp::onLanguageChange);
    m_app->handlePreferenceValueChange(10, QStringLiteral("en-GB"));
    m_app->handlePreferenceValueChange(3, QStringLiteral("ignored"));
    EXPECT_EQ(changed.count(), 1);
    // With no translation found, translate() gives back the source text, so the user still sees a
    // readable label.
    EXPECT_EQ(QCoreApplication::translate("ManagementApp", "Save log"), QStringLiteral("Save log"));
}

TEST_F(ManagementAppTest, NotificationTextsFollowTheirIds)
{
    // The call returns a function that makes the text, hence the second pair of brackets. An
    // unknown id, as in the last check, still gives a function that can be called; it returns an
    // empty text.
    EXPECT_TRUE(ManagementApp::notificationText(ManagementApp::legacySoftwareNotificationId, QString())()
                    .startsWith(QStringLiteral("This project file was created in an earlier version")));
    EXPECT_EQ(ManagementApp::notificationText(ManagementApp::backupCreatedNotificationId, QStringLiteral("old.qvp"))(),
              QStringLiteral("The project file version has changed. A backup of the old project (old.qvp) has been "
                             "created."));
    EXPECT_TRUE(ManagementApp::notificationText(QUuid::createUuid(), QStringLiteral("x"))().isEmpty());
}

TEST_F(ManagementAppTest, WorkPostedFromAnotherThreadRunsOnTheGuiThread)
{
    std::promise<void> done;
    std::thread::id ranOn;
    std::thread poster([&] {
        QCoreApplication::postEvent(m_app.get(),
                                    new RunOnMainEvent([&] { ranOn = std::this_thread::get_id(); }, &done));
    });
    // Joined before any event is delivered, so the event is certain to be in the queue.
    poster.join();
    auto finished = done.get_future();
    // No event loop runs in this test, so the posted work waits until it is delivered here, on the
    // calling thread.
    QCoreApplication::sendPostedEvents(m_app.get());
    // The zero wait asks whether the work has already been done. A plain wait would hang the test
    // if the promise were never kept.
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ManagementAppTest, EventsDeliveredOnAnotherThreadPassTheGuiThreadsHooksBy)
{
    // The hooks (popovers, the eye dropper, the main window's modifiers) read
    // the GUI thread's objects, which that thread destroys without a lock.
    m_app->engine().processorUiCore = std::make_unique<ProcessorUiCore>();
    // The core takes ownership in the next step; this pointer stays usable for reading the
    // recorded threads as long as the core lives.
    auto* const dropper = new ThreadRecordingEyeDropper;
    m_app->engine().processorUiCore->videoFrameEyeDropper.reset(dropper);

    // An object of a worker's, receiving an event there as the heartbeat's
    // thread's objects do.
    bool delivered = false;
    // The receiver is made inside the worker because a QObject belongs to the thread that creates
    // it, and sendEvent() delivers on the calling thread.
    std::thread worker([&delivered] {
        QObject receiver;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&receiver, &key);
        delivered = true;
    });
    // Joining first makes the flag readable without a lock and sets the worker's delivery before
    // this thread's own.
    worker.join();
    QObject receiver;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &key);

    EXPECT_TRUE(delivered);
    // Exactly one entry is expected. The worker's event must add none, and this thread's must add
    // one, so hooks that were skipped altogether would fail as well.
    EXPECT_EQ(dropper->threads(), std::vector<std::thread::id>{std::this_thread::get_id()});
}

// A mode whose launch steps throw or decline as told.
class LaunchingApp : public TestManagementApp
{
public:
    // Both switches are off by default, which gives a launch that goes through. Set them before
    // the launch event is handled.
    bool decline = false;
    bool throwInLaunch = false;
    int built = 0;
    int launched = 0;

protected:
    bool onApplicationAboutToLaunch() override { return !decline; }
    void launchUserInterface() override
    {
        if (throwInLaunch)
            throw std::runtime_error("no screen");
        // Counted after the throw, so a failed launch leaves it at 0.
        ++built;
    }
    void onApplicationLaunched() override { ++launched; }
};

TEST(ManagementAppLaunch, AFailingLaunchIsShownAndEndsTheProgramWithAnError)
{
    TemporaryHome home;
    // Declining is not an error: it shows no box and the program ends with 0. An exception from
    // the launch shows one box with its text and ends the program with 1.
    struct Case {
        char const* name;
        bool decline;
        bool throwInLaunch;
        int built;
        int boxes;
        int exitCode;
    } const cases[] = {
        {"launches", false, false, 1, 0, 0},
        {"declined", true, false, 0, 0, 0},
        {"throws", false, true, 0, 1, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own application, destroyed at the end of the row, so counters and
        // event loop start afresh.
        LaunchingApp app;
        app.decline = c.decline;
        app.throwInLaunch = c.throwInLaunch;
        int boxes = 0;
        QString text;
        if (c.boxes) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                ++boxes;
                text = box->text();
                box->accept();
            });
        }
        // Posted and not called, so that the launch happens inside exec(), where its exception has
        // to become an exit code. The event waits in the queue until the loop starts.
        QCoreApplication::postEvent(&app, new QEvent(QEvent::Type(ManagementApp::applicationLaunchedEventType())),
                                    Qt::HighEventPriority);
        // A launch that goes through leaves the loop running; end it after.
        if (!c.boxes)
            QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
        EXPECT_EQ(app.exec(), c.exitCode);
        EXPECT_EQ(app.built, c.built);
        // The step after the launch runs just when the interface was built, so both counters share
        // one expected value.
        EXPECT_EQ(app.launched, c.built);
        EXPECT_EQ(boxes, c.boxes);
        if (c.boxes) {
            EXPECT_EQ(text, QStringLiteral("Launch failed: no screen"));
        }
    }
}

TEST(ManagementAppLaunch, TheUncleanExitMarkerRaisesOneWarningAndIsRemoved)
{
    TemporaryHome home;
    LaunchingApp app;
    // Notifications are kept statically and could remain from an earlier launch in this process,
    // so the id is cleared before the test looks for it.
    NotificationController::clear(ManagementApp::uncleanShutdownNotificationId);
    QString const folder = FileManagement::systemDataPath() + QStringLiteral("/crash_dumps");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile marker(folder + QStringLiteral("/.unclean_exit"));
    // Opening for writing creates the file, and it stays empty: its presence is the sign, not its
    // contents. It is closed again at once, since some platforms do not remove an open file.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    // Called directly, without an event loop, so its results can be read as soon as it returns.
    app.applicationLaunchedEvent();
    EXPECT_FALSE(marker.exists());
    std::shared_ptr<Notification> const raised =
        NotificationController::notification(ManagementApp::uncleanShutdownNotificationId);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->type, Notification::Warning);
    EXPECT_EQ(raised->flags, 0x12u);
    EXPECT_EQ(raised->text(),
              QStringLiteral("Quorvel Remote didn't shutdown cleanly last time. A crash report has been saved."));

    // Without a new marker the next launch raises nothing.
    NotificationController::clear(ManagementApp::uncleanShutdownNotificationId);
    // The first launch removed the marker and the notification has just been cleared, so one found
    // after this call would have been raised anew.
    app.applicationLaunchedEvent();
    EXPECT_FALSE(NotificationController::exists(ManagementApp::uncleanShutdownNotificationId));
}

} // namespace ManagementAppTestCases
