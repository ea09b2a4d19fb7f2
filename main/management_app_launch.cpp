#include "management_app.h"

#include "application_frame_file_services.h"
#include "application_window_work.h"

#include <main/project/project_session.h>

#include <appengine/files/file_management.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_progress_handler.h>
#include <commands/presets/apply_preset_command.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <widgets/main_window/initialisation_progress_widget.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/main_window/main_window.h>
#include <os/logging.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <exception>
#include <functional>
#include <utility>

namespace {

// Deletes the start-up screen and clears the application's pointer to it
// however the launch ends.
class ManagementAppLaunchScreen
{
public:
    ManagementAppLaunchScreen(InitialisationProgressWidget*& slot, ProgressHandler& handler)
        : m_slot(slot)
    {
        m_slot = new InitialisationProgressWidget(&handler);
    }
    ~ManagementAppLaunchScreen()
    {
        delete m_slot;
        m_slot = nullptr;
    }
    ManagementAppLaunchScreen(ManagementAppLaunchScreen const&) = delete;
    ManagementAppLaunchScreen& operator=(ManagementAppLaunchScreen const&) = delete;

private:
    InitialisationProgressWidget*& m_slot;
};

// Ends an event loop once a window is exposed; its own drawing has then
// been done, as the window draws itself when it is exposed.
class ManagementAppExposeWatch : public QObject
{
public:
    ManagementAppExposeWatch(QWindow* window, QEventLoop& loop)
        : m_window(window)
        , m_loop(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed())
            QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
        return false;
    }

private:
    QWindow* m_window;
    QEventLoop& m_loop;
};

// The busy cursor of the launch, taken back however the launch ends.
class ManagementAppBusyCursor
{
public:
    ManagementAppBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ManagementAppBusyCursor() { QApplication::restoreOverrideCursor(); }
    ManagementAppBusyCursor(ManagementAppBusyCursor const&) = delete;
    ManagementAppBusyCursor& operator=(ManagementAppBusyCursor const&) = delete;
};

// Runs work; when it throws, the failure is logged at 130 and shown in a
// critical box, and the event loop is told to end with code 1.
void managementAppRunGuarded(ManagementApp& app, QString const& what, std::function<void()> const& work)
{
    QString reason;
    try {
        work();
        return;
    } catch (std::exception const& error) {
        reason = QString::fromLocal8Bit(error.what());
    } catch (...) {
        reason = QStringLiteral("unknown error");
    }
    QString const text = QStringLiteral("%1 failed: %2").arg(what, reason);
    Logging::_gLog(130, text);
    app.showCriticalBox(ManagementApp::halcyteApplicationUserName, text);
    QCoreApplication::exit(1);
}

// When the marker that something outside the program leaves after an unclean
// exit ("crash_dumps/.unclean_exit" in the system data folder) exists,
// removes it and raises the unclean-shutdown warning. The program itself
// never creates the marker.
void managementAppCheckUncleanExitMarker()
{
    QString const marker = FileManagement::systemDataPath() + QStringLiteral("/crash_dumps/.unclean_exit");
    if (!QFile::exists(marker))
        return;
    QFile::remove(marker);
    Notification notification;
    notification.text = [] {
        return QCoreApplication::translate("ManagementApp",
                                           "%1 didn't shutdown cleanly last time. A crash report has been saved.")
            .arg(ManagementApp::halcyteApplicationUserName);
    };
    notification.action = HalcyteActions::showCrashReports;
    notification.type = Notification::Warning;
    notification.flags = 0x12;
    NotificationController::notify(notification, ManagementApp::uncleanShutdownNotificationId);
}

// Waits, at most a second and taking no user input, until the window is on
// the screen and drawn: the window system shows a new window a little after
// it is asked to, and a question asked before then opens over a window that
// is not drawn yet.
void managementAppWaitUntilDrawn(QWidget* window)
{
    QWindow* const handle = window->windowHandle();
    if (!handle || handle->isExposed())
        return;
    QEventLoop loop;
    ManagementAppExposeWatch const watch(handle, loop);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void ManagementApp::launchUserInterface()
{
    MainWindowApplication::install(this);
    MainWindow* const window = MainWindow::create();
    connect(this, &ManagementApp::projectNameChanged, window, &MainWindow::refreshProjectName);

    // Busy from the mode choice until the start page is up: the start-up
    // screen waits a while before it shows.
    ManagementAppBusyCursor const busy;
    ProgressHandler startUp;
    ManagementAppLaunchScreen const screen(m_initialisationProgressWidget, startUp);
    m_initialisationProgressWidget->setWindowTitle(halcyteApplicationUserName);
    // A quick start shows no screen at all.
    m_initialisationProgressWidget->delayedShow(m_launchScreenDelayMs);

    startUp.setText(QCoreApplication::translate("ManagementApp", "Starting"));
    initialise(startUp);
    startUp.setText(QCoreApplication::translate("ManagementApp", "Creating User Interface"));
    startUp.setSubtext(QString());

    m_progressHandler = std::make_unique<HalcyteProgressHandler>(QEventLoop::AllEvents, std::chrono::milliseconds(100));
    connect(m_progressHandler.get(), &HalcyteProgressHandler::progress, window, &MainWindow::setProgress);
    connect(m_progressHandler.get(), &HalcyteProgressHandler::progressInfo, window, &MainWindow::setProgressInfo);
    // The frame store's imports and exports use the file pickers and this
    // progress display.
    static ApplicationFrameFileServices frameFileServices;
    FrameFileServices::install(&frameFileServices);
    // The models' reads of what the user chooses run on a worker under
    // this progress display and its Cancel.
    static ApplicationWindowWork windowWork;
    WindowWork::install(&windowWork);

    // The preset hot keys apply presets through the command stack.
    MainWidgetParts::get().applyPresetCommand = [](double number) -> std::unique_ptr<ArchiveCommand> {
        return std::make_unique<ApplyPresetCommand>(number);
    };
    window->initialise(m_engine);
    setPlatformConfiguration(Platform(7), true);
    // Loading the language at start-up came before retranslate() was
    // connected, so the texts are set here.
    retranslate();

    window->show();
    QCoreApplication::processEvents();
    managementAppWaitUntilDrawn(window);
    m_initialisationProgressWidget->hide();
}

void ManagementApp::applicationLaunchedEvent()
{
    managementAppRunGuarded(*this, QStringLiteral("Launch"), [this] {
        if (!onApplicationAboutToLaunch())
            return;
        launchUserInterface();
        onApplicationLaunched();
        managementAppCheckUncleanExitMarker();
        m_launched = true;
    });
    // A file to open that arrived while the launch ran opens now.
    if (m_launched && !m_pendingOpenPath.isEmpty()) {
        QString const path = m_pendingOpenPath;
        m_pendingOpenPath.clear();
        openProject(path, false);
    } else if (m_launched && std::exchange(m_pendingLeftoverOffer, false) && offersLeftoverRecovery()) {
        m_session->offerLeftoverRecovery();
    }
}
