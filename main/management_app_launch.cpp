#include "management_app.h"

#include "application_frame_file_services.h"

#include <appengine/halcyte_progress_handler.h>
#include <commands/presets/apply_preset_command.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <widgets/main_window/initialisation_progress_widget.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/main_window/main_window.h>

#include <chrono>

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

} // namespace

void ManagementApp::launchUserInterface()
{
    MainWindowApplication::install(this);
    MainWindow* const window = MainWindow::create();
    connect(this, &ManagementApp::projectNameChanged, window, &MainWindow::refreshProjectName);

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
    m_initialisationProgressWidget->hide();
}

void ManagementApp::applicationLaunchedEvent()
{
    runGuarded(QStringLiteral("Launch"), [this] {
        if (!onApplicationAboutToLaunch())
            return;
        launchUserInterface();
        onApplicationLaunched();
        checkUncleanExitMarker();
        m_launched = true;
    });
    // A file to open that arrived while the launch ran opens now.
    if (m_launched && !m_pendingOpenPath.isEmpty()) {
        QString const path = m_pendingOpenPath;
        m_pendingOpenPath.clear();
        openProject(path, false);
    }
}
