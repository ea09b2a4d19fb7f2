/*
 * Turns the state machine's task states into the layout of the main widget and keeps its panels
 * informed. Child states hung under the machine's states push and pop tasks on m_taskStack, and
 * setCurrentTask lays out title, strip, tool row and side panel for the task on top. The body has
 * its own path through the tab bar: onBodyTabChanged shows a tab's page and asks the machine for
 * idle mode when the tab is not Canvas. Requests to the machine are posted and take effect later,
 * through the entered and exited signals. Project and platform changes are handed on to the panels
 * that exist.
 */
#include "main_widget.h"
#include "parts/canvas_view.h"
#include "parts/main_widget_panel.h"
#include "parts/preset_directory_widget.h"
#include "preset_hot_keys.h"
#include "serial_number_label.h"

#include <widgets/notifications/notification_tool_bar.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <appengine/application_core_state.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_state.h>
#include <appengine/processor_ui_core.h>
#include <appengine/run_mode.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <appengine/topology/redundancy_error_monitor.h>

#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_widgets/actions/popover_widget_action.h>

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QState>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QToolBar>

namespace {

void setActionEnabledIfPresent(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

// Shows the page when the mode has one; else the stack stays as it is.
void showPage(QStackedWidget* stack, QWidget* page)
{
    if (page)
        stack->setCurrentWidget(page);
}

} // namespace

// The new state is a child object of the state it watches and is deleted with it. A null parent
// gives null, which callers take as nothing to watch.
QState* MainWidget::watchState(QState* parent)
{
    // The machine's leaves are parallel states: a child is active exactly
    // while its parent is.
    return parent ? new QState(parent) : nullptr;
}

void MainWidget::createStates(bool offline)
{
    StateMachine* const machine =
        m_engine.processorUiCore ? m_engine.processorUiCore->stateMachine.get() : nullptr;
    // Without a machine no task is ever pushed from here, and the layout stays as it is.
    if (!machine)
        return;
    struct TaskState
    {
        HalcyteState* parent;
        ProjectEditTask task;
        bool blocksSelectAll;
        bool remoteOnly;
    };
    // One row per watched state. The two tasks that add fixtures turn Select All off while they
    // last, and the one remote-only row is passed over offline. A row whose state pointer is null
    // is skipped as well.
    TaskState const states[] = {
        {machine->addOfflineFixtureState, ProjectEditTask::AddOfflineFixtures, true, false},
        {machine->addOnlineFixtureState, ProjectEditTask::AddOnlineFixtures, true, false},
        {machine->associateFixtureState, ProjectEditTask::AssociateFixtures, false, false},
        {machine->drawArrayState, ProjectEditTask::DrawArray, false, false},
        {machine->editTopologyState, ProjectEditTask::EditTopology, false, false},
        {machine->recordPresetState, ProjectEditTask::RecordPreset, false, false},
        {machine->ivraModeState, ProjectEditTask::IvraMode, false, true},
        {machine->graviskModeState, ProjectEditTask::GraviskMode, false, false},
    };
    for (TaskState const& entry : states) {
        if (entry.remoteOnly && offline)
            continue;
        QState* const watcher = watchState(entry.parent);
        if (!watcher)
            continue;
        // Taken out of the row by value: the lambdas below run long after the table on this
        // function's stack has gone.
        ProjectEditTask const task = entry.task;
        bool const blocksSelectAll = entry.blocksSelectAll;
        connect(watcher, &QState::entered, this, [this, task, blocksSelectAll] {
            if (blocksSelectAll)
                setActionEnabledIfPresent(HalcyteActions::selectAll, false);
            pushTask(task);
        });
        // The exit undoes the entry for the same task. Passing the task by name lets popTask cope
        // with states that are left in another order than they were entered.
        connect(watcher, &QState::exited, this, [this, task, blocksSelectAll] {
            if (blocksSelectAll)
                setActionEnabledIfPresent(HalcyteActions::selectAll, true);
            popTask(task);
        });
    }
    if (!offline)
        if (QState* const picker = watchState(machine->colourPickerState))
            connect(picker, &QState::entered, this, [this] { showTab(Canvas); });
}

// An earlier task stays on the stack beneath the new one, so its layout can come back when the new
// one ends.
void MainWidget::pushTask(ProjectEditTask task)
{
    m_taskStack.append(task);
    setCurrentTask(task);
}

// Removes the task wherever it lies and changes the layout only if it was on top. With
// EditTopology below RecordPreset, ending RecordPreset brings EditTopology back; ending
// EditTopology first leaves the recording in view, and the later end of RecordPreset then leads to
// None.
void MainWidget::popTask(ProjectEditTask task)
{
    if (m_taskStack.isEmpty())
        return;
    // Read before the removal, which may change what is last. The test for an empty stack above is
    // needed because last() may not be called on one.
    bool const wasOnTop = m_taskStack.last() == task;
    m_taskStack.removeAll(task);
    if (wasOnTop)
        setCurrentTask(m_taskStack.isEmpty() ? ProjectEditTask::None : m_taskStack.last());
}

ProjectEditTask MainWidget::currentTask() const
{
    return m_taskStack.isEmpty() ? ProjectEditTask::None : m_taskStack.last();
}

// Applies one row of pages in a fixed order of steps. It does not touch m_taskStack, so callers
// must have brought the stack up to date first. A null page keeps whatever its stack showed
// before, which lets a task lie over the layout of the one beneath it.
void MainWidget::setCurrentTask(ProjectEditTask task)
{
    struct Pages
    {
        QWidget* title;
        QWidget* strip;
        QWidget* toolBar;
        QWidget* side;
    };
    // Null: the stack stays as it is.
    Pages pages{nullptr, nullptr, nullptr, nullptr};
    switch (task) {
    case ProjectEditTask::None:
        pages = {m_menuBar, m_pipelineStrip, m_emptyToolBarPage, m_propertyEditorsPage};
        break;
    case ProjectEditTask::AddOfflineFixtures:
        pages = {m_taskBars[1], m_pipelineStrip, m_addOfflineToolBar, m_addFixturePanel};
        break;
    case ProjectEditTask::AddOnlineFixtures:
        pages = {m_taskBars[2], m_discoveredPanelsPage, m_addOnlineToolBar, m_addFixturePanel};
        break;
    case ProjectEditTask::AssociateFixtures:
        pages = {m_taskBars[3], m_discoveredPanelsPage, m_associateToolBar, m_addFixturePanel};
        break;
    case ProjectEditTask::DrawArray:
        // The strip is left alone, so drawing an array keeps the strip of the layout it was
        // started from.
        pages = {m_taskBars[4], nullptr, m_emptyToolBarPage, m_addFixturePanel};
        break;
    case ProjectEditTask::EditTopology:
        pages = {m_taskBars[5], m_pipelineStrip, m_topologyEditToolBar, m_propertyEditorsPage};
        break;
    case ProjectEditTask::IvraMode:
        pages = {m_taskBars[6], m_ivraToolBarWidget, m_emptyToolBarPage, m_ivraAdjustmentPage};
        break;
    case ProjectEditTask::RecordPreset:
        // Recording keeps title, strip and side panel as they were and replaces just the tool row,
        // with an empty page.
        pages = {nullptr, nullptr, m_emptyToolBarPage, nullptr};
        break;
    case ProjectEditTask::GraviskMode:
        pages = {m_taskBars[8], m_offline ? m_emptyStripPage : m_graviskTaskPage, m_graviskToolBar,
                 m_graviskColourSidePanel};
        break;
    default:
        break;
    }

    // 1. What comes before the stacks switch.
    if (task == ProjectEditTask::IvraMode)
        showTab(Canvas);
    // The page goes straight into the body stack and the tab bar keeps its current tab. That tab
    // is what the branch for None below uses to bring the ordinary body back.
    if (task == ProjectEditTask::GraviskMode) {
        m_bodyStack->setCurrentWidget(m_graviskPage);
        m_viewToolBar->hide();
    }
    // 2.
    showPage(m_titleStack, pages.title);
    showPage(m_stripStack, pages.strip);
    // 3. With no task the task tool bars are hidden behind the tab row.
    showPage(m_taskToolBarStack, pages.toolBar);
    if (task == ProjectEditTask::None) {
        m_toolRowStack->setCurrentWidget(m_tabRow);
        // The current tab has not changed, so the tab bar would send no signal of its own. Sending
        // it by hand makes its receivers set up the body again, which matters after GraviskMode
        // has put its own page there and hidden the view tool bar. An index of -1 means there are
        // no tabs.
        int const index = m_bodyTabBar->currentIndex();
        if (index >= 0)
            emit m_bodyTabBar->currentChanged(index);
    } else {
        m_toolRowStack->setCurrentWidget(m_taskToolBarStack);
    }
    // 4.
    bool const idle = task == ProjectEditTask::None;
    // This action is shared through HalcyteActions and may not exist, unlike the widget's own
    // action below.
    if (HalcyteActions::canvasDisplayMode)
        HalcyteActions::canvasDisplayMode->setVisible(idle);
    m_canvasPropertiesAction->setVisible(idle);
    // The keys apply presets to the open project only.
    m_presetHotKeys->setEnabled(idle && m_projectOpen);
    // 5.
    m_lowerArea->setVisible(task != ProjectEditTask::IvraMode);
    // Every other task, None included, switches both bars on again, so leaving either mode needs
    // no step of its own.
    bool const barsEnabled = task != ProjectEditTask::IvraMode && task != ProjectEditTask::GraviskMode;
    m_notificationToolBar->setEnabled(barsEnabled);
    m_menuBar->setEnabled(barsEnabled);
    // 6.
    showPage(m_sideStack, pages.side);
    // Has to follow the switch of the strip stack, since it reads which strip page is now current.
    updateRemoteAppState();
}

// Shows the page and tool bar that belong to the tab at this index.
void MainWidget::onBodyTabChanged(int index)
{
    // The tab bar reports -1 when no tab is left to select.
    if (index < 0)
        return;
    // The tab is known by its stored data, not by its position: once Topology is inserted at 1,
    // the tab that was at 1 sits at 2.
    m_currentBodyTab = static_cast<BodyTab>(m_bodyTabBar->tabData(index).toInt());
    switch (m_currentBodyTab) {
    case Canvas:
        m_bodyStack->setCurrentWidget(m_canvasPage);
        m_tabToolBarStack->setCurrentWidget(m_canvasToolBar);
        break;
    case Topology:
        m_bodyStack->setCurrentWidget(m_topologyScrollArea);
        m_tabToolBarStack->setCurrentWidget(m_topologyToolBar);
        break;
    case Online:
        // The online page and its tool bar may each be missing; the stack concerned then keeps
        // what it shows.
        showPage(m_bodyStack, m_onlinePage);
        if (m_onlineToolBar)
            m_tabToolBarStack->setCurrentWidget(m_onlineToolBar);
        break;
    default:
        break;
    }
    m_viewToolBar->setVisible(m_currentBodyTab == Canvas);
    // The request is only posted, so the current task still stands when this method returns and
    // ends once the machine has left its state.
    if (m_currentBodyTab != Canvas)
        postToStateMachine(EnterIdleModeEventType);
}

// Colours the Topology tab red while the monitor lists at least one bad connection and light grey
// otherwise. Without the tab or the monitor there is nothing to colour.
void MainWidget::onBadRedundancyConnectionsChanged()
{
    // The Topology tab comes and goes with the platform: find it now.
    int const index = findTab(Topology);
    if (index < 0 || !m_engine.redundancyErrorMonitor)
        return;
    bool const bad = !m_engine.redundancyErrorMonitor->badRedundancyConnections().empty();
    m_bodyTabBar->setTabTextColor(index, bad ? HalcyteColours::red : HalcyteColours::lightGrey);
}

// Asking for a tab that is absent does nothing, and selecting the tab already current sends no
// signal from the tab bar.
void MainWidget::showTab(BodyTab tab)
{
    int const index = findTab(tab);
    if (index >= 0)
        m_bodyTabBar->setCurrentIndex(index);
}

// Searches the stored tab data, so the result is right for the present order of tabs only.
// Inserting or removing a tab can make an index found earlier stale.
int MainWidget::findTab(BodyTab tab) const
{
    for (int i = 0; i < m_bodyTabBar->count(); ++i)
        if (m_bodyTabBar->tabData(i).toInt() == tab)
            return i;
    return -1;
}

// The machine takes ownership of the event and handles it from its event loop, so no state has
// changed yet when this returns. Without a machine the request is dropped.
void MainWidget::postToStateMachine(QEvent::Type type)
{
    if (m_engine.processorUiCore && m_engine.processorUiCore->stateMachine)
        m_engine.processorUiCore->stateMachine->postEvent(new QEvent(type));
}

void MainWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape is aimed at the task on top: a preset recording gets its own exit event, while any
    // other task, or none, leads to a request for idle mode.
    postToStateMachine(currentTask() == ProjectEditTask::RecordPreset ? ExitRecordPresetEventType
                                                                       : EnterIdleModeEventType);
    // Accepting the key keeps it from travelling on to the parent widget.
    event->accept();
}

bool MainWidget::event(QEvent* event)
{
    // Status tips climb from widget to parent until one handles them. Returning true ends the
    // climb here, so the tip appears in this widget's own status bar.
    if (event->type() == QEvent::StatusTip) {
        m_statusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void MainWidget::onSplitterMoved(int, int)
{
    // The height is remembered only when m_splitter itself sent the signal. sender() is null in a
    // direct call, which therefore leaves the stored height alone.
    if (sender() == m_splitter)
        m_lowerPaneHeight = m_splitter->sizes().value(1);
    // The user dragged the lower pane closed: that ends a preset recording.
    if (m_lowerStack->height() == 0)
        postToStateMachine(ExitRecordPresetEventType);
}

// Passes the configuration, or null when there is none, to the panels and then fits the tab row to
// the platform. It may be called repeatedly: the Topology tab is added or removed only when its
// presence has to change.
void MainWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    // 1. The pipeline shows the configuration's tile groups, or none.
    for (MainWidgetPanel* panel : {m_pipelineWidget, m_pipelineTileGroupWidget})
        if (panel)
            panel->setPlatformConfiguration(configuration);
    // 2.
    if (m_presetDirectoryWidget)
        m_presetDirectoryWidget->setPlatformDefinition(definition);
    if (m_fixturePainterWidget)
        m_fixturePainterWidget->setPlatformDefinition(definition);
    // The cast gives all entries of the list one pointer type, without which the loop would not
    // compile.
    for (MainWidgetPanel* panel : {m_addFixtureWidget, m_canvasPropertiesWidget.get(), m_propertyEditorsWidget,
                                   static_cast<MainWidgetPanel*>(m_canvasView), m_networkTopologyWidget,
                                   m_discoveredPanelsWidget, m_onlinePanelsWidget})
        if (panel)
            panel->setPlatformConfiguration(configuration);
    // 3.
    if (m_serialNumberLabel)
        m_serialNumberLabel->setPlatformConfiguration(configuration);
    // 4. The Topology tab belongs to one platform only.
    bool const wanted = configuration && configuration->platform() == Platform::KV70;
    int const index = findTab(Topology);
    if (index < 0 && wanted) {
        int const inserted = m_bodyTabBar->insertTab(1, tr("Topology"));
        // The data has to be set before the call below, which finds the tab by it. That call is
        // needed because a new tab starts without the warning colour.
        m_bodyTabBar->setTabData(inserted, static_cast<qint32>(Topology));
        onBadRedundancyConnectionsChanged();
    } else if (index >= 0 && !wanted) {
        m_bodyTabBar->removeTab(index);
    }
    // Out of view, the bar tells its row nothing of the tab it gained or
    // lost: told here, the row gives it the width of its tabs.
    m_bodyTabBar->updateGeometry();
    // A single tab offers no choice, so the row appears from two tabs up.
    m_bodyTabBar->setVisible(m_bodyTabBar->count() >= 2);
    // 5.
    for (MainWidgetPanel* panel : {m_graviskColourPropertiesWidget, m_inputColourSpaceWidget, m_outputColourSpaceWidget,
                                   m_graviskWidget, m_graviskTaskWidget, m_ivraAdjustmentWidget})
        if (panel)
            panel->setPlatformConfiguration(configuration);
}

void MainWidget::onProjectOpened()
{
    ApplicationCoreState* const application = ApplicationCoreState::instance();
    // Without an application object the path is empty and the label is simply cleared.
    setProjectName(application ? application->currentProjectPath() : QString());
    for (MainWidgetPanel* panel : {m_addFixtureWidget, m_fixturePainterWidget, m_onlinePanelsWidget,
                                   static_cast<MainWidgetPanel*>(m_presetDirectoryWidget),
                                   static_cast<MainWidgetPanel*>(m_canvasView)})
        if (panel)
            panel->onProjectOpened();
    m_exportDeviceLayoutAction->setEnabled(true);
    m_exportCanvasImageAction->setEnabled(true);
    m_propertiesToggleAction->setEnabled(true);
    m_projectOpen = true;
    // A project can open while a task is active. The keys then stay off until setCurrentTask goes
    // back to None and finds m_projectOpen set.
    m_presetHotKeys->setEnabled(currentTask() == ProjectEditTask::None);
    updateRemoteAppState();
}

void MainWidget::onProjectClosed()
{
    if (m_propertyEditorsWidget)
        m_propertyEditorsWidget->onProjectClosed();
    m_projectLabel->clear();
    for (MainWidgetPanel* panel : {m_addFixtureWidget, m_onlinePanelsWidget,
                                   static_cast<MainWidgetPanel*>(m_presetDirectoryWidget),
                                   static_cast<MainWidgetPanel*>(m_canvasView)})
        if (panel)
            panel->onProjectClosed();
    m_exportDeviceLayoutAction->setEnabled(false);
    m_exportCanvasImageAction->setEnabled(false);
    m_propertiesToggleAction->setEnabled(false);
    // Also stops a later return to None from switching the keys on while no project is open.
    m_projectOpen = false;
    m_presetHotKeys->setEnabled(false);
}

// Shows the file name without its folders: /projects/show.abc becomes show.abc. An empty path
// leaves the label empty.
void MainWidget::setProjectName(QString const& path)
{
    m_projectLabel->clear();
    if (!path.isEmpty())
        m_projectLabel->setText(QFileInfo(path).fileName());
}

// Counterpart of deactivateGui, which takes the scene away again. The view is lent the scene; the
// processor core keeps it.
void MainWidget::activateGui()
{
    if (m_canvasView && m_engine.processorUiCore)
        m_canvasView->setCanvasScene(m_engine.processorUiCore->canvasScene.get());
    setActionEnabledIfPresent(HalcyteActions::selectAll, true);
}

// Select All goes off before the view loses its scene, the reverse of the order in activateGui.
void MainWidget::deactivateGui()
{
    setActionEnabledIfPresent(HalcyteActions::selectAll, false);
    if (m_canvasView)
        m_canvasView->setCanvasScene(nullptr);
}

void MainWidget::onCanvasPixelPitchAboutToChange()
{
    if (m_canvasView)
        m_canvasView->onCanvasPixelPitchAboutToChange();
}

void MainWidget::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_canvasView)
        m_canvasView->onCanvasPropertiesChange(signal);
}

void MainWidget::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_canvasView)
        m_canvasView->onVideoPropertiesChange(signal);
}

void MainWidget::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_presetDirectoryWidget)
        m_presetDirectoryWidget->onPresetArrayChange(signal);
}

// Tells the processor whether the pipeline strip is the page shown. Offline there is none to tell.
void MainWidget::updateRemoteAppState()
{
    if (m_offline)
        return;
    bool const pipelineShown = m_stripStack->currentWidget() == m_pipelineStrip;
    // Not an undoable edit: the database's replication carries it to the
    // processor. A database error drops the write; the next call tries again.
    try {
        Archive::ConstObjectPtr<RemoteAppState> const state(Archive::get(Halcyte::remoteAppStateTag));
        // Writing only on a difference keeps the frequent calls from setCurrentTask from making an
        // edit each time.
        if (!state || state->pipelinePageShown == pipelineShown)
            return;
        // The context must be open before getMod asks for the writable object, and the change
        // counts only once commit is reached. An exception on the way skips the commit.
        Archive::EditContext context(false, Archive::CurrentDatabase);
        Archive::ObjectPtr<RemoteAppState>(Archive::getMod(Halcyte::remoteAppStateTag))->pipelinePageShown =
            pipelineShown;
        context.commit();
    } catch (Archive::archive_exception const&) {
    }
}
