/*
 * Builds the program's single window and decides which page of its stack is in view. A base page,
 * either the start page or the main widget, lies beneath m_overrideStack; the last override wins,
 * and showCurrentPage makes the page stack follow. Overrides come from the state machine's states,
 * from progress reports and from pages that run their own exec between being put up and taken
 * down. The rest passes platform, project and archive changes on to the pages and keeps the title
 * up to date. Run initialise first: it makes the widgets that much of this code uses without a
 * test.
 */
#include "main_window.h"

#include "main_window_application.h"
#include "main_window_pages.h"
#include "pages/file_transfer_page.h"
#include "pages/initialisation_error_page.h"
#include "pages/remote_waiting_page.h"
#include "pages/settings_page.h"
#include "window_geometry.h"

#include <appengine/action_manager.h>
#include <appengine/application_core_state.h>
#include <appengine/files/application_names.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/processor_identity.h>
#include <appengine/processor_ui_core.h>
#include <appengine/project_management_delegate.h>
#include <appengine/run_mode.h>
#include <appengine/state_machine.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/input/keyboard_modifier_monitor.h>
#include <gorvik_widgets/layout/shrink_wrapped_stacked_widget.h>
#include <gorvik_widgets/models/abstract_property_model.h>
#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/settings/versioned_settings.h>
#include <os/debug.h>
#include <os/time.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_properties.h>
#include <widgets/blank_slate/blank_slate_parts.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/controls/halcyte_popover_widget_delegate.h>
#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/controls/halcyte_prompt_dialog.h>
#include <widgets/controls/log_view.h>
#include <widgets/main_widget/main_widget.h>
#include <widgets/main_widget/main_widget_parts.h>

#include <models/processor_status/processor_status_property.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMetaObject>
#include <QStackedWidget>
#include <QState>
#include <QStateMachine>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// The start page's log while the engine has no log view: it shows nothing,
// so there is no level to follow.
class MainWindowEmptyLogModel : public LogFilterModel
{
public:
    void setLogLevel(unsigned int) override {}
};

// The serial number in the processor-status model.
constexpr int kMainWindowSerialProperty = ProcessorStatusProperty::SerialNumber;
// A transfer shows its page once it has run longer than this.
constexpr qint64 kMainWindowTransferPageDelayMs = 500;
// A transfer's progress lets the events through at most this often.
constexpr qint64 kMainWindowTransferEventsMs = 10;

// Gives every popover the application's look and the start page and main
// widget their log tables, unless the owner put others in place first.
void mainWindowInstallWidgetKit()
{
    // Handed over by address, so it is static and lives on after this function returns.
    static HalcytePopoverWidgetDelegate popoverLook;
    Popover::setDefaultDelegate(&popoverLook);
    auto const logView = [](LogFilterModel& model, QWidget* parent) -> QWidget* { return new LogView(&model, parent); };
    if (!BlankSlateParts::get().logView)
        BlankSlateParts::get().logView = logView;
    if (!MainWidgetParts::get().logView)
        MainWidgetParts::get().logView = logView;
}

} // namespace

MainWindow* MainWindow::instance = nullptr;

// The window is made bare here; initialise has to follow before it has any pages. Only one window
// may exist at a time.
MainWindow* MainWindow::create()
{
    G_ASSERT(instance == NULL);
    instance = new MainWindow();
    return instance;
}

MainWindow* MainWindow::get()
{
    return instance;
}

// Calling this without a window does no harm, since deleting null does nothing.
void MainWindow::destroy()
{
    delete instance;
    instance = nullptr;
}

// Makes no widgets yet. The monitor has to exist by the time initialise hands it to the pages, and
// the clock counts milliseconds until setClock replaces it.
MainWindow::MainWindow()
    : TranslatableWidget<QMainWindow, Ui::NoForm>(nullptr)
    , m_monitor(std::make_unique<KeyboardModifierMonitor>())
    , m_clock(&Time::millisecsSinceBoot)
{
}

MainWindow::~MainWindow()
{
    // A window that was never initialised has not had its saved geometry restored, and saving now
    // would overwrite the stored one.
    if (m_initialised)
        saveWindowGeometry(*VersionedSettings::get(), this, QString());
    // These shared pointers refer to children of this window, which are deleted along with it.
    // They are cleared so that code testing them finds null. An action with another parent belongs
    // to someone else and stays.
    for (QAction** action : {&HalcyteActions::showSettings, &HalcyteActions::showCrashReports,
                             &HalcyteActions::showFixtureLibrary, &HalcyteActions::toggleFullScreen}) {
        if (*action && (*action)->parent() == this)
            *action = nullptr;
    }
    QObject::disconnect(m_statusConnection);
    m_monitor.reset();
    // Ends the reports into a window that is being taken down.
    fileTransferProgressHandler.setCallbacks(nullptr, nullptr, nullptr);
    m_overrideStack.clear();
    if (instance == this)
        instance = nullptr;
}

// The function must be callable, as onFileTransferProgress uses it without a test. It should count
// in milliseconds, the unit of the transfer delays.
void MainWindow::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

// The order matters: the state handlers use the pages, so createStates follows createWidgets.
// m_initialised is set after the geometry has been restored, because from then on the destructor
// saves it.
void MainWindow::initialise(HalcyteAppEngine& engine)
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    mainWindowInstallWidgetKit();
    createActions();
    createWidgets(engine, *m_monitor);
    createStates(engine);
    restoreWindowGeometry(*VersionedSettings::get(), this, QString(), QRect(0, 0, -1, -1));
    m_initialised = true;
    connect(ProcessorProperties::get(), &ProcessorProperties::changed, this, &MainWindow::refreshWindowTitle);
    refreshWindowTitle();
}

void MainWindow::createActions()
{
    HalcyteActions::showSettings = new QAction(this);
    HalcyteActions::showSettings->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/settings_16x16.png"), QStringLiteral(":/icons/settings_22x22.png")}));
    connect(HalcyteActions::showSettings, &QAction::triggered, this, [this] { showSettings(-1, false); });

    HalcyteActions::showCrashReports = new QAction(this);
    connect(HalcyteActions::showCrashReports, &QAction::triggered, this, [this] { showCrashReports(); });

    HalcyteActions::showFixtureLibrary = new QAction(this);
    connect(HalcyteActions::showFixtureLibrary, &QAction::triggered, this, [this] { showFixtureLibrary(); });

    HalcyteActions::toggleFullScreen = new QAction(this);
    HalcyteActions::toggleFullScreen->setCheckable(true);
    HalcyteActions::toggleFullScreen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Only the full-screen flag is touched, so a window that was maximised before is maximised
    // again afterwards.
    connect(HalcyteActions::toggleFullScreen, &QAction::toggled, this, [this](bool checked) {
        setWindowState(checked ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
    });
    // Adding the action to the window makes its shortcut work there without any menu or tool bar
    // holding it.
    addAction(HalcyteActions::toggleFullScreen);
    // The texts are set in one place, which serves the first display as well as a change of
    // language.
    retranslate();
}

void MainWindow::createWidgets(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor)
{
    auto* const central = new QWidget(this);
    auto* const layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is held as large as the page it shows, not as the largest
    // page: the main widget, laid out for the last project's processor,
    // would otherwise hold the start page as wide once the project closed.
    m_pageStack = new ShrinkWrappedStackedWidget(central);
    layout->addWidget(m_pageStack);
    setCentralWidget(central);

    MainWindowPages const& pages = MainWindowPages::get();
    bool const remote = RunMode::current() == RunMode::Remote;
    ProcessorUiCore* const core = engine.processorUiCore.get();
    LogFilterModel* logModel = core ? core->logFilterModel.get() : nullptr;
    if (!logModel) {
        // The start page is given a reference to the model, so a member keeps it alive.
        m_emptyLogModel = std::make_unique<MainWindowEmptyLogModel>();
        logModel = m_emptyLogModel.get();
    }
    // The start page sends its project operations to the application object.
    MainWindowApplication* const application = MainWindowApplication::instance();
    G_ASSERT(application != nullptr);
    m_startPage = new BlankSlateWidget(*logModel, application->projectManagementDelegate(), m_pageStack);
    m_pageStack->addWidget(m_startPage);

    // Both the factory and its result may be missing. The page pointer then stays null, which
    // later code tests before use. The other optional pages below follow the same pattern.
    if (pages.settings && (m_settings = pages.settings(engine, monitor, m_pageStack)))
        m_pageStack->addWidget(m_settings);
    m_promptPage = new HalcytePromptDialog(m_pageStack);
    m_pageStack->addWidget(m_promptPage);
    // Made without a progress handler: setProgress and setProgressInfo feed this page directly.
    m_progressPage = new HalcyteProgressWidget(nullptr, m_pageStack);
    m_progressPage->setCancelVisible(false);
    m_pageStack->addWidget(m_progressPage);
    if (pages.initialisationError && (m_initialisationErrorPage = pages.initialisationError(m_pageStack)))
        m_pageStack->addWidget(m_initialisationErrorPage);
    // Outside remote mode both page pointers stay null, and overrideCentralWidget ignores a null
    // page.
    if (remote) {
        fileTransferProgressHandler.setCallbacks(&MainWindow::fileTransferProgress, &MainWindow::fileTransferInfo,
                                                 this);
        if (pages.fileTransfer && (m_fileTransferPage = pages.fileTransfer(fileTransferProgressHandler, m_pageStack)))
            m_pageStack->addWidget(m_fileTransferPage);
        if (pages.remoteWaiting && (m_remoteWaitingPage = pages.remoteWaiting(m_pageStack)))
            m_pageStack->addWidget(m_remoteWaitingPage);
    }
    m_projectOperationPage = new HalcyteProgressWidget(nullptr, m_pageStack);
    // The project states report no amounts, so this page keeps these values and only its text
    // changes.
    m_projectOperationPage->setProgress(0, 0);
    m_pageStack->addWidget(m_projectOperationPage);
    m_mainWidget = new MainWidget(RunMode::current() == RunMode::Offline, engine, monitor, m_pageStack);
    m_pageStack->addWidget(m_mainWidget);

    // With no override yet, the start page is what comes into view.
    m_basePage = m_startPage;
    showCurrentPage();
    // Pages out of sight keep their updates off (see showCurrentPage()).
    for (int i = 0; i < m_pageStack->count(); ++i) {
        if (QWidget* const page = m_pageStack->widget(i); page != m_pageStack->currentWidget())
            page->setUpdatesEnabled(false);
    }
}

void MainWindow::createStates(HalcyteAppEngine& engine)
{
    ProcessorUiCore* const core = engine.processorUiCore.get();
    StateMachine* const machine = core ? core->stateMachine.get() : nullptr;
    if (!machine)
        return;
    // Hangs a child state under the watched one, so it is entered and left along with it, and ties
    // both moments to methods of this window. A state the machine lacks is passed over.
    auto watch = [this](QState* parent, void (MainWindow::*entered)(), void (MainWindow::*exited)()) {
        if (!parent)
            return;
        auto* const child = new QState(parent);
        connect(child, &QState::entered, this, entered);
        connect(child, &QState::exited, this, exited);
    };
    // This wait and the next use the same page, so one exit handler serves both.
    watch(machine->waitingForPendingConnectionState, &MainWindow::enteredWaitingForPendingConnectState,
          &MainWindow::clearRemoteWaitingWidget);
    watch(machine->waitingForRemoteDisconnectState, &MainWindow::enteredWaitingForRemoteDisconnectState,
          &MainWindow::clearRemoteWaitingWidget);
    watch(machine->syncingState, &MainWindow::enteredSyncingState, &MainWindow::exitedSyncingState);
    if (QState* const waiting = machine->waitingForProjectState) {
        auto* const child = new QState(waiting);
        connect(child, &QState::entered, this, &MainWindow::enteredWaitingForProjectState);
        // Syncing, which usually follows in the same step of the machine,
        // shows the waiting page again: the page under it waits until the
        // step is known to enter another state of the region, or the machine
        // stops, and is never shown and hidden again for nothing.
        connect(child, &QState::exited, this, [this] {
            // Set before the page is taken off the stack; otherwise the removal would at once show
            // the page beneath.
            m_pageChangeHeld = true;
            exitedWaitingForProjectState();
        });
        if (QState* const region = waiting->parentState()) {
            // Any of the sibling states may follow the wait, so each releases the hold when
            // entered. Only direct children count, as states nested deeper are entered together
            // with one of these.
            for (QAbstractState* const state :
                 region->findChildren<QAbstractState*>(QString(), Qt::FindDirectChildrenOnly)) {
                // Syncing is left out because enteredSyncingState makes the release itself, after
                // it has put its page up.
                if (state != machine->syncingState)
                    connect(state, &QAbstractState::entered, this, &MainWindow::releasePageChange);
            }
        }
        // A machine that stops enters no further state, and without these two connections the hold
        // would never end.
        connect(machine, &QStateMachine::stopped, this, &MainWindow::releasePageChange);
        connect(machine, &QStateMachine::finished, this, &MainWindow::releasePageChange);
    }
    watch(machine->projectSavingState, &MainWindow::enteredProjectSavingState,
          &MainWindow::exitedProjectOperationState);
    watch(machine->projectClosingState, &MainWindow::enteredProjectClosingState,
          &MainWindow::exitedProjectOperationState);
    watch(machine->projectImportingState, &MainWindow::enteredProjectImportingState,
          &MainWindow::exitedProjectOperationState);
    watch(machine->projectExportingState, &MainWindow::enteredProjectExportingState,
          &MainWindow::exitedProjectOperationState);
}

void MainWindow::retranslate()
{
    // The pointers are shared and may be null, so each is tested.
    if (QAction* const action = HalcyteActions::showSettings) {
        action->setText(tr("Settings"));
        action->setToolTip(tr("Settings"));
    }
    if (QAction* const action = HalcyteActions::showCrashReports) {
        action->setText(tr("View"));
        action->setToolTip(tr("View Crash Report"));
    }
    if (QAction* const action = HalcyteActions::showFixtureLibrary) {
        action->setText(tr("Fixture Firmware"));
        action->setToolTip(tr("Manage fixture library"));
    }
    if (QAction* const action = HalcyteActions::toggleFullScreen) {
        action->setText(tr("Toggle Fullscreen"));
        action->setToolTip(tr("Toggle Fullscreen"));
    }
}

// Brings the page stack in line with the overrides and the base page. While a change is held it
// does nothing, and releasePageChange calls it again later. A page already in view is left alone.
void MainWindow::showCurrentPage()
{
    if (m_pageChangeHeld)
        return;
    QWidget* const page = m_overrideStack.isEmpty() ? m_basePage : m_overrideStack.last();
    if (!page || !m_pageStack)
        return;
    QWidget* const previous = m_pageStack->currentWidget();
    if (page == previous)
        return;
    // The stack turns updates off over all it holds while it changes pages,
    // and on again, walking every widget of every page (well over a
    // thousand) twice. It passes over a page whose updates are off already:
    // so the pages out of sight keep them off, and only the page leaving
    // and the page arriving are walked, once each. Nothing hidden paints.
    if (previous)
        previous->setUpdatesEnabled(false);
    m_pageStack->setCurrentWidget(page);
    page->setUpdatesEnabled(true);
}

// Puts a page over the others or takes it away again. With the waiting page below the settings
// page, removing the waiting page changes nothing in view; removing the settings page then
// uncovers the base page. Callers pair each show with a removal.
void MainWindow::overrideCentralWidget(QWidget* page, bool show)
{
    if (!page)
        return;
    // An open menu or other popup would stay in front of the new page. One that refuses to close
    // ends the loop, which would otherwise never finish.
    while (QWidget* const popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
    if (show) {
        // Showing the top page again adds no second entry, so one removal is enough even after
        // repeated calls.
        if (!m_overrideStack.isEmpty() && m_overrideStack.last() == page)
            return;
        m_overrideStack.append(page);
        showCurrentPage();
        return;
    }
    // Happens when hideOverrideWidgets has emptied the stack while a page was still running its
    // exec: the removal that follows finds nothing to do.
    if (m_overrideStack.isEmpty())
        return;
    if (m_overrideStack.last() == page) {
        m_overrideStack.removeLast();
        showCurrentPage();
        return;
    }
    // The page lay beneath another one, so what is in view stays the same.
    m_overrideStack.removeOne(page);
}

void MainWindow::releasePageChange()
{
    // The flag has to be cleared first, or showCurrentPage would return at once. If nothing was
    // held, the call does nothing, so states can make it on every entry.
    if (!std::exchange(m_pageChangeHeld, false))
        return;
    showCurrentPage();
}

// Changes only what lies beneath the overrides. If one is up, the new base page comes into view
// when the last override has gone.
void MainWindow::raiseCentralWidget(QWidget* page)
{
    m_basePage = page;
    showCurrentPage();
}

// Drops all overrides at once, whoever put them up. Removals that come later are harmless.
void MainWindow::hideOverrideWidgets()
{
    m_overrideStack.clear();
    showCurrentPage();
}

// The dialogs are hidden, not deleted, so they stay with their owners. Hiding a QDialog also ends
// an exec that is running on it.
void MainWindow::closeOpenDialogs()
{
    for (QWidget* const widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget))
            widget->hide();
    }
}

void MainWindow::showSettings(int page, bool showSolo)
{
    if (!m_settings)
        return;
    // The page lies over the others for as long as exec runs. Events are handled meanwhile, so the
    // connection may be lost and the overrides cleared before exec returns; the removal below
    // allows for that.
    overrideCentralWidget(m_settings, true);
    m_settings->exec(page, showSolo);
    overrideCentralWidget(m_settings, false);
}

void MainWindow::showSettings(int page)
{
    showSettings(page, false);
}

void MainWindow::showSettings()
{
    showSettings(-1, false);
}

void MainWindow::showCrashReports()
{
    showSettings(8, false);
}

void MainWindow::showFixtureLibrary()
{
    showSettings(3, true);
}

// Also called by its name as a string in setPlatformConfiguration, so a new name has to be changed
// there too, where the compiler would not notice.
void MainWindow::showInitialisationError()
{
    if (!m_initialisationErrorPage)
        return;
    overrideCentralWidget(m_initialisationErrorPage, true);
    m_initialisationErrorPage->exec();
    overrideCentralWidget(m_initialisationErrorPage, false);
}

// Fills the page before it comes into view, waits in exec and returns its result.
unsigned int MainWindow::prompt(QString const& text, QPixmap const& pixmap, QString const& buttonText,
                                unsigned int seconds)
{
    m_promptPage->setText(text);
    m_promptPage->setPixmap(pixmap);
    // An empty text is passed on as no text at all, a case the page can tell from a given one.
    m_promptPage->setButtonText(buttonText.isEmpty() ? std::nullopt : std::optional<QString>(buttonText));
    overrideCentralWidget(m_promptPage, true);
    auto const result = static_cast<unsigned int>(m_promptPage->exec(seconds));
    overrideCentralWidget(m_promptPage, false);
    return result;
}

// The contents are set before the page is put up, so an earlier message is not seen first. If the
// page is on top already, only its contents change.
void MainWindow::showRemoteWaiting(QString const& text, bool syncing, bool cancelVisible)
{
    if (!m_remoteWaitingPage)
        return;
    m_remoteWaitingPage->setText(text);
    m_remoteWaitingPage->setSyncing(syncing);
    m_remoteWaitingPage->setCancelVisible(cancelVisible);
    overrideCentralWidget(m_remoteWaitingPage, true);
}

void MainWindow::enteredWaitingForPendingConnectState()
{
    showRemoteWaiting(tr("Syncing session with processor..."), true, true);
}

void MainWindow::enteredWaitingForRemoteDisconnectState()
{
    showRemoteWaiting(tr("Waiting for another remote user to disconnect..."), false, true);
}

void MainWindow::enteredWaitingForProjectState()
{
    showRemoteWaiting(tr("Waiting for processor to open the project..."), false, false);
}

void MainWindow::enteredSyncingState()
{
    showRemoteWaiting(tr("Syncing project with processor..."), true, false);
    // Comes after the page is back on the stack. The waiting page was taken off under the hold and
    // is now on top again, so showCurrentPage finds it still in view and nothing flickers.
    releasePageChange();
}

// Where the waiting page does not exist, the null pointer is ignored.
void MainWindow::clearRemoteWaitingWidget()
{
    overrideCentralWidget(m_remoteWaitingPage, false);
}

void MainWindow::exitedWaitingForProjectState()
{
    clearRemoteWaitingWidget();
}

void MainWindow::exitedSyncingState()
{
    clearRemoteWaitingWidget();
}

// The four project states share one page and differ only in the text, so
// exitedProjectOperationState serves them all.
void MainWindow::showProjectOperation(QString const& text)
{
    m_projectOperationPage->setText(text);
    m_projectOperationPage->setCancelVisible(false);
    overrideCentralWidget(m_projectOperationPage, true);
}

void MainWindow::enteredProjectSavingState()
{
    showProjectOperation(tr("Saving project..."));
}

void MainWindow::enteredProjectClosingState()
{
    showProjectOperation(tr("Closing project..."));
}

void MainWindow::enteredProjectImportingState()
{
    showProjectOperation(tr("Importing project..."));
}

void MainWindow::enteredProjectExportingState()
{
    showProjectOperation(tr("Exporting project..."));
}

void MainWindow::exitedProjectOperationState()
{
    overrideCentralWidget(m_projectOperationPage, false);
}

// The first report has to be 0 and the last equal to the total. For a total of 10, 0 puts the page
// up, 4 only moves the bar and 10 takes the page down.
void MainWindow::setProgress(unsigned long progress, unsigned long total)
{
    m_progressPage->setProgress(progress, total);
    if (progress == 0)
        overrideCentralWidget(m_progressPage, true);
    else if (progress == total)
        overrideCentralWidget(m_progressPage, false);
}

void MainWindow::setProgressInfo(QString const& text)
{
    m_progressPage->setText(text);
}

// A plain function, as the handler needs; it finds the window through instance, not through the
// user argument. A report without a window is dropped.
void MainWindow::fileTransferProgress(unsigned long done, unsigned long total, void*)
{
    if (instance)
        instance->onFileTransferProgress(done, total);
}

// Moves the bar, decides whether the transfer has run long enough to deserve its page, and lets
// events through now and then.
void MainWindow::onFileTransferProgress(unsigned long done, unsigned long total)
{
    if (m_fileTransferPage)
        m_fileTransferPage->setProgress(done, total);
    qint64 const now = m_clock();
    // A start time of 0 means that no transfer is being timed. If the first report comes at 1000
    // ms, one at 1500 still shows nothing and one at 1501 puts the page up. A transfer that ends
    // sooner never shows it.
    if (done == total) {
        overrideCentralWidget(m_fileTransferPage, false);
        m_fileTransferStartTime = 0;
    } else if (m_fileTransferStartTime == 0) {
        m_fileTransferStartTime = now;
    } else if (now - m_fileTransferStartTime > kMainWindowTransferPageDelayMs) {
        overrideCentralWidget(m_fileTransferPage, true);
    }
    // The events (the page's painting among them) go through at a
    // transfer's start and end and every few milliseconds between, not for
    // every chunk: a chunk is taken in within microseconds, and a run of the
    // event loop for each cost more than the transfer.
    bool const due = done == total || !m_fileTransferEventsRan
                     || now - m_fileTransferEventsAt >= kMainWindowTransferEventsMs;
    if (!due)
        return;
    // Cleared at the end, so the first report of the next transfer lets events through at once.
    // With events last run at 1000 ms, a report at 1005 is passed over and one at 1010 is due.
    m_fileTransferEventsRan = done != total;
    // Recorded before the events run: a report arriving from within them would read these values.
    m_fileTransferEventsAt = now;
    QCoreApplication::processEvents();
}

void MainWindow::fileTransferInfo(QString const& text, QString const& detail, void*)
{
    if (!instance || !instance->m_fileTransferPage)
        return;
    instance->m_fileTransferPage->setText(detail.isEmpty() ? text : text + QStringLiteral(" - ") + detail);
}

// Builds the title from the back, starting with the application's name and putting the rest in
// front of it. With a processor and the project /projects/show.abc it reads show.abc, the
// processor's identity, then the application, separated by dashes. Parts that are missing leave no
// dash behind.
void MainWindow::refreshWindowTitle()
{
    QString title = halcyteApplicationUserName;
    MainWindowApplication* const application = MainWindowApplication::instance();
    std::shared_ptr<PlatformConfiguration> const configuration =
        application ? application->getPlatformConfiguration() : nullptr;
    if (configuration) {
        AbstractPropertyModel* const status = configuration->processorStatusModel();
        QString const serial = status ? status->value(kMainWindowSerialProperty).toString() : QString();
        QString const name = ProcessorProperties::get()->data().userName;
        // The offline editor's configuration has neither a name nor a serial:
        // no identity then, and no separator for it.
        QString const identity = processorIdentityText(name, serial);
        if (!identity.isEmpty())
            title = identity + QStringLiteral(" - ") + title;
    }
    ApplicationCoreState* const state = ApplicationCoreState::instance();
    QString const path = state ? state->currentProjectPath() : QString();
    if (!path.isEmpty())
        title = QFileInfo(path).fileName() + QStringLiteral(" - ") + title;
    setWindowTitle(title);
}

// The name goes to the main widget alone. The title takes its path from the application state,
// which therefore has to be up to date before this call.
void MainWindow::refreshProjectName(QString const& name)
{
    refreshWindowTitle();
    if (m_mainWidget)
        m_mainWidget->setProjectName(name);
}

// Passes a new configuration, or null when there is none, to the pages. A remote client also
// follows the serial number for the title and clears the screen when the configuration goes.
void MainWindow::setPlatformConfiguration(unsigned int failures,
                                          std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_startPage->setPlatformConfiguration(configuration);
    m_progressPage->setPlatformConfiguration(configuration);
    if (m_initialisationErrorPage)
        m_initialisationErrorPage->setPlatformConfiguration(failures, configuration);
    if (RunMode::current() == RunMode::Remote) {
        if (m_remoteWaitingPage)
            m_remoteWaitingPage->setPlatformConfiguration(configuration);
        // The previous configuration's model must not go on changing the title.
        QObject::disconnect(m_statusConnection);
        if (configuration) {
            // Queued because showInitialisationError runs an exec of its own. Called directly, it
            // would keep the main widget and the settings from getting the configuration until the
            // page was closed.
            if (failures != 0)
                QMetaObject::invokeMethod(this, "showInitialisationError", Qt::QueuedConnection);
            if (AbstractPropertyModel* const status = configuration->processorStatusModel()) {
                m_statusConnection = connect(status, &AbstractPropertyModel::valueChanged, this,
                                             [this](int propertyId, QVariant const&) {
                                                 if (propertyId == kMainWindowSerialProperty)
                                                     refreshWindowTitle();
                                             });
            }
        } else {
            // Without a configuration, dialogs and overrides have lost their subject. Only the
            // base page is left, and the title drops the processor's identity.
            closeOpenDialogs();
            hideOverrideWidgets();
            refreshWindowTitle();
        }
    }
    m_mainWidget->setPlatformConfiguration(configuration);
    if (m_settings)
        m_settings->setPlatformConfiguration(configuration);
}

void MainWindow::onProjectOpened()
{
    m_mainWidget->onProjectOpened();
    if (m_settings)
        m_settings->onProjectOpened();
    refreshWindowTitle();
    // Raised last, so the main widget is already set up for the project when it comes into view.
    raiseCentralWidget(m_mainWidget);
}

void MainWindow::onProjectClosed()
{
    m_mainWidget->onProjectClosed();
    if (m_settings)
        m_settings->onProjectClosed();
    // The main widget has dropped the project by now, and the start page takes its place unless an
    // override covers both.
    raiseCentralWidget(m_startPage);
    refreshWindowTitle();
}

void MainWindow::activateGui()
{
    m_mainWidget->activateGui();
    ActionManager::get()->activateGui();
}

// Undoes activateGui in the reverse order: the actions go first, then the main widget's scene.
void MainWindow::deactivateGui()
{
    ActionManager::get()->deactivateGui();
    m_mainWidget->deactivateGui();
}

void MainWindow::onCanvasPixelPitchAboutToChange()
{
    m_mainWidget->onCanvasPixelPitchAboutToChange();
}

void MainWindow::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    m_mainWidget->onPresetArrayChange(signal);
}

void MainWindow::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    m_mainWidget->onCanvasPropertiesChange(signal);
}

void MainWindow::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    m_mainWidget->onVideoPropertiesChange(signal);
}

void MainWindow::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_settings)
        m_settings->onPanelNetworkStateChange(signal);
}

void MainWindow::setSolvenorModels(Solvenor::Models::AvailableProfiles* profiles,
                                   Solvenor::Models::ProfiledTypes* types)
{
    if (m_settings)
        m_settings->setSolvenorModels(profiles, types);
}

void MainWindow::cacheModifiers(QEvent* event)
{
    // The destructor resets the monitor early, and events can still arrive after that.
    if (m_monitor)
        m_monitor->cacheModifiers(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    MainWindowApplication* const application = MainWindowApplication::instance();
    // The application may refuse to shut down; ignoring the event then keeps the window open.
    // Without an application object the window simply closes.
    if (application && !application->shutdownPrivate(true)) {
        event->ignore();
        return;
    }
    event->accept();
}

// Asks for the whole area the screen leaves free of task bars and the like. Without a screen the
// base class decides.
QSize MainWindow::sizeHint() const
{
    QScreen const* const screen = this->screen();
    return screen ? screen->availableSize() : QMainWindow::sizeHint();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window system tells the size of the frame it puts around the window only once it has placed the
    // window; the placement chosen before counted the client area alone, and the frame would reach past the
    // screen's edges.
    if (!m_frameFitted && isVisible() && frameGeometry() != geometry()) {
        // Set before the fitting, which can move the window and so lead back here. It also limits
        // the correction to one time, so the user's own later moves are respected.
        m_frameFitted = true;
        fitWindowFrameOnScreen(this);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The editor of an open project needs more room than the start page: a
    // window placed for the start page and grown by the editor's minimum
    // size would reach past the screen's edge, its side panel out of sight.
    QSize const old = event->oldSize();
    // The first resize has no valid old size and does not count. Going from 800 by 600 to 1200 by
    // 500 counts as growth, since one larger side is enough; shrinking alone never moves the
    // window.
    bool const grew = old.isValid() && (event->size().width() > old.width() || event->size().height() > old.height());
    if (grew && isVisible())
        keepWindowOnScreen(this);
}
