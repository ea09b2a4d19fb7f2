#pragma once

#include "file_transfer_progress_handler.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QList>
#include <QMainWindow>
#include <QSize>
#include <QtGlobal>

#include <functional>

#include <memory>

class BlankSlateWidget;
class FileTransferPage;
class HalcyteAppEngine;
class HalcyteProgressWidget;
class HalcytePromptDialog;
class InitialisationErrorPage;
class KeyboardModifierMonitor;
class LogFilterModel;
class MainWidget;
class PlatformConfiguration;
class QCloseEvent;
class QMoveEvent;
class QResizeEvent;
class QEvent;
class QPixmap;
class QStackedWidget;
class RemoteWaitingPage;
class SettingsPage;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
namespace Solvenor::Models {
class AvailableProfiles;
class ProfiledTypes;
} // namespace Solvenor::Models

// The application's only top-level window, a process-wide singleton. Its
// centre is a stack of full-window pages: a base page (the start page while
// no project is open, the main widget while one is) shown unless pages have
// been pushed over it, the last pushed winning. Every modal screen is such a
// page, pushed for the length of a nested event loop, a progress sequence or
// a state of the state machine. It owns the settings, crash-report, fixture
// library and full-screen actions, composes the window title and remembers
// its geometry. GUI thread only.
class MainWindow : public TranslatableWidget<QMainWindow, Ui::NoForm>
{
    Q_OBJECT
public:
    // A second create stops the process.
    static MainWindow* create();
    static MainWindow* get();
    static void destroy();

    ~MainWindow() override;

    // Builds the actions, the pages and the state handlers and restores the
    // geometry; once, before the window is shown.
    void initialise(HalcyteAppEngine& engine);
    // failures: the processor's hardware-failure flags at boot (0: none).
    void setPlatformConfiguration(unsigned int failures,
                                  std::shared_ptr<PlatformConfiguration> const& configuration);
    void onProjectOpened();
    void onProjectClosed();
    void activateGui();
    void deactivateGui();
    void onCanvasPixelPitchAboutToChange();
    void onPresetArrayChange(Archive::ArrayChangeSignal const& signal);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    void setSolvenorModels(Solvenor::Models::AvailableProfiles* profiles, Solvenor::Models::ProfiledTypes* types);
    void cacheModifiers(QEvent* event);
    // Start-up progress: 0 pushes the progress page, total (not 0) pops it.
    void setProgress(unsigned long progress, unsigned long total);
    void setProgressInfo(QString const& text);

    // Shows the text on the prompt page until its button, the time-out or
    // its hiding; an empty button text gives the default one.
    unsigned int prompt(QString const& text, QPixmap const& pixmap, QString const& buttonText, unsigned int seconds);

    // Pushes (show) or pops a page; a page is never pushed twice in a row.
    void overrideCentralWidget(QWidget* page, bool show);
    // Makes the page the base page, shown unless a page is pushed.
    void raiseCentralWidget(QWidget* page);
    void hideOverrideWidgets();
    void closeOpenDialogs();
    void refreshWindowTitle();
    void refreshProjectName(QString const& name);

    // The callbacks of the transfer handler; both act on the instance.
    static void fileTransferProgress(unsigned long done, unsigned long total, void* userData);
    static void fileTransferInfo(QString const& text, QString const& detail, void* userData);

    void enteredProjectSavingState();
    void enteredProjectClosingState();
    void enteredProjectImportingState();
    void enteredProjectExportingState();
    void exitedProjectOperationState();

    // The milliseconds-since-boot clock that times file transfers.
    void setClock(std::function<qint64()> clock);

    QStackedWidget* pageStack() const { return m_pageStack; }
    QWidget* basePage() const { return m_basePage; }
    QList<QWidget*> const& overrideStack() const { return m_overrideStack; }
    BlankSlateWidget* startPage() const { return m_startPage; }
    MainWidget* mainWidget() const { return m_mainWidget; }
    SettingsPage* settingsPage() const { return m_settings; }
    HalcytePromptDialog* promptPage() const { return m_promptPage; }
    InitialisationErrorPage* initialisationErrorPage() const { return m_initialisationErrorPage; }
    HalcyteProgressWidget* progressPage() const { return m_progressPage; }
    RemoteWaitingPage* remoteWaitingPage() const { return m_remoteWaitingPage; }
    FileTransferPage* fileTransferPage() const { return m_fileTransferPage; }
    HalcyteProgressWidget* projectOperationPage() const { return m_projectOperationPage; }

    // Reported through by the remote client's transfers.
    FileTransferProgressHandler fileTransferProgressHandler;

public slots:
    void showInitialisationError();
    void enteredWaitingForProjectState();
    void exitedWaitingForProjectState();
    void enteredSyncingState();
    void exitedSyncingState();
    void enteredWaitingForPendingConnectState();
    void enteredWaitingForRemoteDisconnectState();
    void clearRemoteWaitingWidget();
    void showSettings(int page, bool showSolo);
    void showSettings(int page);
    void showSettings();
    void showCrashReports();
    void showFixtureLibrary();

    // The available area of the screen the window opens on: without a stored placement the window fills it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void retranslate() override;

private:
    MainWindow();

    static MainWindow* instance;

    void createActions();
    void createWidgets(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor);
    void createStates(HalcyteAppEngine& engine);
    void showRemoteWaiting(QString const& text, bool syncing, bool cancelVisible);
    void showProjectOperation(QString const& text);
    void showCurrentPage();
    // Shows the page a held change left for later, if any.
    void releasePageChange();
    void onFileTransferProgress(unsigned long done, unsigned long total);

    QStackedWidget* m_pageStack = nullptr;
    QWidget* m_basePage = nullptr;
    QList<QWidget*> m_overrideStack;
    // Set while the machine leaves waiting for a project: syncing, which
    // usually comes next in the same step, shows the waiting page again, so
    // the page under it is shown only once the step enters another state.
    bool m_pageChangeHeld = false;
    BlankSlateWidget* m_startPage = nullptr;
    MainWidget* m_mainWidget = nullptr;
    SettingsPage* m_settings = nullptr;
    HalcytePromptDialog* m_promptPage = nullptr;
    InitialisationErrorPage* m_initialisationErrorPage = nullptr;
    qint64 m_fileTransferStartTime = 0;
    // When a transfer's progress last let the events through; none yet in
    // this transfer when false.
    qint64 m_fileTransferEventsAt = 0;
    bool m_fileTransferEventsRan = false;
    HalcyteProgressWidget* m_progressPage = nullptr;
    RemoteWaitingPage* m_remoteWaitingPage = nullptr;
    FileTransferPage* m_fileTransferPage = nullptr;
    HalcyteProgressWidget* m_projectOperationPage = nullptr;
    std::unique_ptr<KeyboardModifierMonitor> m_monitor;
    // The start page's log when the engine makes none.
    std::unique_ptr<LogFilterModel> m_emptyLogModel;
    std::function<qint64()> m_clock;
    QMetaObject::Connection m_statusConnection;
    bool m_initialised = false;
    // Whether the window was fitted onto its screen with the frame the window system put around it.
    bool m_frameFitted = false;
};
