/*
 * Builds a tree of parallel state regions and drives a set of user actions from it. A triggered
 * action posts a custom event; the machine takes the matching transition later, from the event
 * loop, and the entered handler of most task states stores the task mode, blocks older undo steps
 * where needed and recomputes which actions are enabled. Topology changes, live-control changes
 * and GUI activation feed the same recomputation. The states must be created before the actions,
 * because two of the actions hang child states under them.
 */
#include "state_machine.h"
#include "halcyte_actions.h"
#include "halcyte_state.h"
#include <appengine/topology/panel_topology.h>
#include "simple_event_transition.h"
#include "state_machine_events.h"
#include "undo_stack.h"

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/state_action.h>
#include <os/logging.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHistoryState>

#include <initializer_list>

namespace {

// Adds a transition that fires on the event type alone while the source state is active. The
// source takes ownership of the transition. An event for which no active state has a link is
// dropped, so the calls below are the full list of permitted moves.
void link(QState* source, QEvent::Type event, QAbstractState* target)
{
    auto* const transition = new SimpleEventTransition(event);
    transition->setTargetState(target);
    source->addTransition(transition);
}

// A leaf has parallel child mode so that other objects can add states under it: every such child
// is entered and left together with the leaf, and none needs an initial state. With exclusive mode
// only one added child could be active at a time.
HalcyteState* leaf(char const* name, QState* parent)
{
    return new HalcyteState(QString::fromLatin1(name), QState::ParallelStates, parent);
}

QIcon icon(char const* path)
{
    return Gorvik::getDpiScaledIcon({QString::fromLatin1(path)});
}

// Clears a published pointer only if it still names this machine's own action, so a pointer that
// has since been set to another action is left alone.
void forget(QAction*& published, QAction* own)
{
    if (published == own)
        published = nullptr;
}

} // namespace

StateMachine::StateMachine(UndoStack& undoStack, PanelTopology* panelTopology, QObject* parent)
    : QStateMachine(parent)
    , m_undoStack(undoStack)
    , m_panelTopology(panelTopology)
{
    // createActions() adds child states under editTopologyState and recordPresetState, so these
    // must exist first. The entered handlers connected in createStates() use the actions through
    // updateActions(), which works because start() only schedules the machine and no state is
    // entered before the event loop turns.
    createStates();
    createActions();
    if (m_panelTopology)
        connect(m_panelTopology, &PanelTopology::changed, this, &StateMachine::onPanelTopologyChanged);
}

StateMachine::~StateMachine()
{
    // The actions go with this object; nobody may reach them afterwards.
    forget(HalcyteActions::addFixtureFromLibrary, m_addFixtureFromLibrary);
    forget(HalcyteActions::addFixtureFromNetwork, m_addFixtureFromNetwork);
    forget(HalcyteActions::addFixtureFromNetworkBlind, m_addFixtureFromNetworkBlind);
    forget(HalcyteActions::endAddOnlineFixture, m_endAddOnlineFixture);
    forget(HalcyteActions::editTopology, m_editTopology);
    forget(HalcyteActions::endEditTopology, m_endEditTopology);
    forget(HalcyteActions::recordPreset, m_recordPreset);
}

void StateMachine::removeAddedState(QState* state)
{
    if (!state)
        return;
    // The exited signal is emitted in the middle of a transition, so the deletion is put off to
    // the event loop with deleteLater() and the machine can finish the step with the state intact.
    // An inactive state takes no part in a running step and is deleted directly.
    if (state->active())
        connect(state, &QState::exited, state, &QObject::deleteLater);
    else
        delete state;
}

void StateMachine::setFixturesAvailableCheck(FixturesAvailableCheck check)
{
    m_fixturesAvailable = std::move(check);
}

void StateMachine::setLiveControlProfileReader(LiveControlProfileReader reader)
{
    // The actions are not refreshed here; the reader is first consulted at the next
    // updateActions() while the GUI is active.
    m_liveControlProfile = std::move(reader);
}

void StateMachine::createStates()
{
    // The root is parallel, so one state of each region is active at the same time. Right after
    // the start these are notConnectingState, idleState, notRecordingPresetState, idleArrayState
    // and projectIdleState. One posted event can move several regions at once.
    auto* const root = new HalcyteState(QStringLiteral("rootState"), QState::ParallelStates, this);

    // Connection to a processor.
    auto* const connection = new HalcyteState(QStringLiteral("connectionState"), QState::ExclusiveStates, root);
    notConnectingState = leaf("notConnectingState", connection);
    waitingForProjectState = leaf("waitingForProjectState", connection);
    syncingState = leaf("syncingState", connection);
    waitingForConnectResponseState = leaf("waitingForConnectResponseState", connection);
    waitingForPendingConnectionState = leaf("waitingForPendingConnectionState", connection);
    waitingForRemoteDisconnectState = leaf("waitingForRemoteDisconnectState", connection);
    connection->setInitialState(notConnectingState);
    // Two routes leave notConnectingState and both end there again. One waits for a project and
    // then syncs; the other waits for a connect response, then optionally for a remote disconnect,
    // then for the pending connection. For example, WaitForConnectResponse,
    // WaitForRemoteDisconnect, WaitForPendingConnect and StopWaitingForPendingConnect make the
    // full round. Syncing can be reached only through waitingForProjectState.
    link(notConnectingState, WaitForProjectEventType, waitingForProjectState);
    link(waitingForProjectState, StopWaitingForProjectEventType, notConnectingState);
    link(waitingForProjectState, StartSyncingEventType, syncingState);
    link(syncingState, StopSyncingEventType, notConnectingState);
    link(notConnectingState, WaitForConnectResponseEventType, waitingForConnectResponseState);
    link(waitingForConnectResponseState, WaitForPendingConnectEventType, waitingForPendingConnectionState);
    link(waitingForPendingConnectionState, StopWaitingForPendingConnectEventType, notConnectingState);
    link(waitingForConnectResponseState, WaitForRemoteDisconnectEventType, waitingForRemoteDisconnectState);
    link(waitingForRemoteDisconnectState, WaitForPendingConnectEventType, waitingForPendingConnectionState);
    link(waitingForRemoteDisconnectState, StopWaitingForRemoteDisconnectEventType, notConnectingState);
    link(waitingForConnectResponseState, StopWaitingForConnectResponseEventType, notConnectingState);

    // The editing task.
    auto* const task = new HalcyteState(QStringLiteral("taskState"), QState::ExclusiveStates, root);
    idleState = leaf("idleState", task);
    addOfflineFixtureState = leaf("addOfflineFixtureState", task);
    addOnlineFixtureState = leaf("addOnlineFixtureState", task);
    editTopologyState = leaf("editTopologyState", task);
    ivraModeState = leaf("ivraModeState", task);
    colourPickerState = leaf("colourPickerState", task);
    graviskModeState = leaf("graviskModeState", task);
    task->setInitialState(idleState);
    // addOnlineFixtureState is itself parallel, so its two alternating steps need this exclusive
    // state between them; placed directly under the leaf, both would be active together.
    auto* const addOnlineInternal = new HalcyteState(QStringLiteral("addOnlineFixtureInternalState"),
                                                     QState::ExclusiveStates, addOnlineFixtureState);
    chooseStringState = leaf("chooseStringState", addOnlineInternal);
    associateFixtureState = leaf("associateFixtureState", addOnlineInternal);
    addOnlineInternal->setInitialState(chooseStringState);

    // The numbers are the values taskMode() reports. Each state entered with true pushes an undo
    // block, and its exited signal must pop it again, so the true argument and the popBlockIndex
    // connection have to be kept in pairs. States entered with false have no pop. On a transition
    // the old state's exit runs before the new state's entry, so the block is gone before the next
    // mode is set.
    connect(idleState, &QState::entered, this, [this] { setTaskMode(0, false); });
    connect(addOfflineFixtureState, &QState::entered, this, [this] { setTaskMode(1, true); });
    connect(addOfflineFixtureState, &QState::exited, &m_undoStack, &UndoStack::popBlockIndex);
    connect(addOnlineFixtureState, &QState::entered, this, [this] { setTaskMode(2, true); });
    connect(addOnlineFixtureState, &QState::exited, &m_undoStack, &UndoStack::popBlockIndex);
    connect(editTopologyState, &QState::entered, this, [this] { setTaskMode(5, true); });
    connect(editTopologyState, &QState::exited, &m_undoStack, &UndoStack::popBlockIndex);
    connect(ivraModeState, &QState::entered, this, [this] { setTaskMode(6, false); });
    connect(graviskModeState, &QState::entered, this, [this] { setTaskMode(8, false); });

    link(idleState, EnterAddOfflineFixtureModeEventType, addOfflineFixtureState);
    link(addOfflineFixtureState, EnterIdleModeEventType, idleState);
    link(idleState, EnterAddOnlineFixtureModeEventType, addOnlineFixtureState);
    link(addOnlineFixtureState, ExitAddOnlineFixtureModeEventType, idleState);
    // EnterIdleMode is the general way back: besides this task state it also ends preset recording
    // and array drawing, because those regions link the same event. ExitAddOnlineFixtureMode
    // leaves the other regions as they are.
    link(addOnlineFixtureState, EnterIdleModeEventType, idleState);
    link(chooseStringState, EnterAssociateFixtureModeEventType, associateFixtureState);
    // A transition to itself leaves and re-enters the state, so entered is emitted again and
    // listeners can start over when the event is repeated. ivraModeState is linked to itself in
    // the same way below.
    link(associateFixtureState, EnterAssociateFixtureModeEventType, associateFixtureState);
    // Here the event means a step back to choosing a string. Source and target share
    // addOnlineFixtureInternalState, so addOnlineFixtureState is not left and its undo block stays
    // in place.
    link(associateFixtureState, EnterAddOnlineFixtureModeEventType, chooseStringState);
    link(idleState, EnterEditTopologyModeEventType, editTopologyState);
    link(editTopologyState, ExitEditTopologyModeEventType, idleState);
    link(editTopologyState, EnterIdleModeEventType, idleState);
    link(idleState, EnterIvraModeEventType, ivraModeState);
    link(ivraModeState, EnterIvraModeEventType, ivraModeState);
    link(ivraModeState, ExitIvraModeEventType, idleState);
    link(idleState, EnterColourPickerEventType, colourPickerState);
    link(colourPickerState, ExitColourPickerEventType, idleState);
    link(colourPickerState, EnterIdleModeEventType, idleState);
    link(idleState, EnterGraviskModeEventType, graviskModeState);
    link(graviskModeState, ExitGraviskModeEventType, idleState);
    link(graviskModeState, EnterIdleModeEventType, idleState);
    // The one direct change between two task modes. Leaving topology editing pops its undo block,
    // and the mode goes from 5 to 8 without passing through 0.
    link(editTopologyState, EnterGraviskModeEventType, graviskModeState);

    // Preset recording.
    auto* const preset = new HalcyteState(QStringLiteral("presetState"), QState::ExclusiveStates, root);
    auto* const notRecording = new HalcyteState(QStringLiteral("notRecordingPresetState"),
                                                QState::ExclusiveStates, preset);
    recordPresetState = leaf("recordPresetState", preset);
    preset->setInitialState(notRecording);
    link(notRecording, EnterRecordPresetEventType, recordPresetState);
    link(recordPresetState, ExitRecordPresetEventType, notRecording);
    link(recordPresetState, EnterIdleModeEventType, notRecording);

    // Array drawing; the shape drawn last is resumed.
    auto* const canvasArray = new HalcyteState(QStringLiteral("canvasArrayState"), QState::ExclusiveStates, root);
    idleArrayState = new HalcyteState(QStringLiteral("idleArrayState"), QState::ExclusiveStates, canvasArray);
    drawArrayState = leaf("drawArrayState", canvasArray);
    canvasArray->setInitialState(idleArrayState);
    // As with adding online fixtures, an exclusive state under the parallel leaf makes the shapes
    // exclude each other.
    auto* const arrayShape = new HalcyteState(QStringLiteral("arrayShapeState"), QState::ExclusiveStates,
                                              drawArrayState);
    gridArrayState = leaf("gridArrayState", arrayShape);
    circleArrayState = leaf("circleArrayState", arrayShape);
    radialArrayState = leaf("radialArrayState", arrayShape);
    // Shallow history remembers which direct child of arrayShapeState was active when it was last
    // left. As the initial state it sends a plain StartDrawingArray to that shape, or to the grid
    // on the first use. If the user switched from grid to circle and ended drawing, the next start
    // resumes with the circle.
    auto* const shapeHistory = new QHistoryState(QHistoryState::ShallowHistory, arrayShape);
    shapeHistory->setDefaultState(gridArrayState);
    arrayShape->setInitialState(shapeHistory);
    link(idleArrayState, StartDrawingArrayEventType, drawArrayState);
    link(drawArrayState, EndDrawingArrayEventType, idleArrayState);
    link(drawArrayState, EnterIdleModeEventType, idleArrayState);
    // Targets the grid itself and so passes over the history: drawArrayState is entered as the
    // parent, and drawing begins with the grid whatever shape was used last.
    link(idleArrayState, StartDrawingGridArrayEventType, gridArrayState);
    link(circleArrayState, EnterDrawingGridArrayEventType, gridArrayState);
    link(radialArrayState, EnterDrawingGridArrayEventType, gridArrayState);
    link(gridArrayState, EnterDrawingCircleArrayEventType, circleArrayState);
    link(radialArrayState, EnterDrawingCircleArrayEventType, circleArrayState);
    link(gridArrayState, EnterDrawingRadialArrayEventType, radialArrayState);
    link(circleArrayState, EnterDrawingRadialArrayEventType, radialArrayState);

    // Long project operations.
    auto* const operation = new HalcyteState(QStringLiteral("projectOperationState"), QState::ExclusiveStates, root);
    projectIdleState = leaf("projectIdleState", operation);
    projectSavingState = leaf("projectSavingState", operation);
    projectClosingState = leaf("projectClosingState", operation);
    projectImportingState = leaf("projectImportingState", operation);
    projectExportingState = leaf("projectExportingState", operation);
    operation->setInitialState(projectIdleState);
    // Each operation can start only from projectIdleState and returns there. A start event that
    // arrives during another operation finds no link and is lost, not queued, so it must be posted
    // again after the running one has finished.
    link(projectIdleState, StartSavingProjectEventType, projectSavingState);
    link(projectSavingState, FinishSavingProjectEventType, projectIdleState);
    link(projectIdleState, StartClosingProjectEventType, projectClosingState);
    link(projectClosingState, FinishClosingProjectEventType, projectIdleState);
    link(projectIdleState, StartImportingProjectEventType, projectImportingState);
    link(projectImportingState, FinishImportingProjectEventType, projectIdleState);
    link(projectIdleState, StartExportingProjectEventType, projectExportingState);
    link(projectExportingState, FinishExportingProjectEventType, projectIdleState);

    setInitialState(root);
    // Only schedules the start; the initial states are entered when the event loop next runs, or
    // earlier through processPostedEvents().
    start();
}

// Each action is a child of the machine, which deletes it, and is also published through a
// HalcyteActions pointer. An action added here therefore needs a matching forget() in the
// destructor. The texts are left empty and filled in by retranslateActions() at the end.
void StateMachine::createActions()
{
    m_addFixtureFromLibrary = new QAction(icon(":/icons/fixture_library_22x22.png"), QString(), this);
    m_addFixtureFromLibrary->setEnabled(false);
    connect(m_addFixtureFromLibrary, &QAction::triggered, this, [this] {
        // Availability is asked at the click and not while updating the enabled state, since the
        // check may put an offer to import fixtures before the user.
        if (fixturesAvailable())
            post(EnterAddOfflineFixtureModeEventType);
    });
    HalcyteActions::addFixtureFromLibrary = m_addFixtureFromLibrary;

    m_addFixtureFromNetwork = new QAction(icon(":/icons/fixture_network_22x22.png"), QString(), this);
    connect(m_addFixtureFromNetwork, &QAction::triggered, this, [this] {
        if (!fixturesAvailable())
            return;
        // Holding Alt starts without highlighting the discovered devices.
        if (HalcyteActions::blindMode)
            HalcyteActions::blindMode->setChecked(QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier));
        post(EnterAddOnlineFixtureModeEventType);
    });
    HalcyteActions::addFixtureFromNetwork = m_addFixtureFromNetwork;

    m_addFixtureFromNetworkBlind = new QAction(icon(":/icons/fixture_network_22x22.png"), QString(), this);
    connect(m_addFixtureFromNetworkBlind, &QAction::triggered, this, [this] {
        if (!fixturesAvailable())
            return;
        // Set before the event is posted, so the mode is already in place when
        // addOnlineFixtureState is entered. The action belongs to other code and may not exist
        // yet, hence the null test.
        if (HalcyteActions::blindMode)
            HalcyteActions::blindMode->setChecked(true);
        post(EnterAddOnlineFixtureModeEventType);
    });
    HalcyteActions::addFixtureFromNetworkBlind = m_addFixtureFromNetworkBlind;

    m_endAddOnlineFixture = new QAction(icon(":/icons/back_22x22.png"), QString(), this);
    connect(m_endAddOnlineFixture, &QAction::triggered, this, [this] { post(ExitAddOnlineFixtureModeEventType); });
    HalcyteActions::endAddOnlineFixture = m_endAddOnlineFixture;

    // A click that checks it posts the enter event twice (from the toggle and
    // from the trigger); the second finds no transition and is dropped.
    auto* const editTopology = new StateAction(new QState(editTopologyState), this);
    // The child state given to the action sits under editTopologyState, so it is active exactly
    // while topology is being edited. Adding it here is still ahead of the machine's first step.
    editTopology->setEvents(EnterEditTopologyModeEventType, ExitEditTopologyModeEventType);
    editTopology->setIcon(icon(":/icons/topology_22x22.png"));
    editTopology->setEnabled(false);
    connect(editTopology, &QAction::triggered, this, [this] { post(EnterEditTopologyModeEventType); });
    m_editTopology = editTopology;
    HalcyteActions::editTopology = m_editTopology;

    m_endEditTopology = new QAction(icon(":/icons/back_22x22.png"), QString(), this);
    // Posts the general idle event and not ExitEditTopologyMode, so preset recording and array
    // drawing end along with topology editing.
    connect(m_endEditTopology, &QAction::triggered, this, [this] { post(EnterIdleModeEventType); });
    HalcyteActions::endEditTopology = m_endEditTopology;

    auto* const recordPreset = new StateAction(new QState(recordPresetState), this);
    // The child state under recordPresetState follows the recording region, which is independent
    // of the task region: recording can go on while the task state changes.
    recordPreset->setEvents(EnterRecordPresetEventType, ExitRecordPresetEventType);
    recordPreset->setIcon(icon(":/icons/record_preset_22x22.png"));
    m_recordPreset = recordPreset;
    HalcyteActions::recordPreset = m_recordPreset;

    retranslateActions();
}

// Sets every text anew from the current translation, so it can be called again after a language
// change. It needs all the actions to exist.
void StateMachine::retranslateActions()
{
    auto texts = [](QAction* action, QString const& text, QString const& toolTip, QString const& statusTip) {
        action->setText(text);
        action->setToolTip(toolTip);
        action->setStatusTip(statusTip);
    };
    texts(m_addFixtureFromLibrary, tr("Add Fixtures From Library"), tr("Add Fixtures From Library"),
          tr("Start placing new fixtures on the canvas"));
    // Handled apart from the others because its tool tip also carries the discovered counts, which
    // refreshAddFromNetworkToolTip() works out.
    m_addFixtureFromNetwork->setText(tr("Add Fixtures From Network"));
    refreshAddFromNetworkToolTip();
    m_addFixtureFromNetwork->setStatusTip(tr("Start placing discovered devices on the canvas"));
    texts(m_addFixtureFromNetworkBlind, tr("Add Fixtures From Network Without Highlight"),
          tr("Add Fixtures From Network Without Highlight"),
          tr("Start placing discovered devices on the canvas (without highlight)"));
    texts(m_endAddOnlineFixture, tr("Finish"), tr("Finish"), tr("Finish adding online fixtures"));
    texts(m_editTopology, tr("Edit Topology"), tr("Edit Topology"), tr("Start editing fixture topology on the canvas"));
    texts(m_endEditTopology, tr("Finish"), tr("Finish"), tr("Finish editing topology"));
    texts(m_recordPreset, tr("Record..."), tr("Record..."), tr("Save the current settings as a preset"));
}

void StateMachine::refreshAddFromNetworkToolTip()
{
    QString toolTip = tr("Add Fixtures From Network");
    // A missing topology counts as 0 panels, which leaves the plain text and also keeps the string
    // count below from being asked of a null pointer. With 12 panels on 3 strings the untranslated
    // tip reads "Add Fixtures From Network - 12 device(s)/3 string(s)".
    int const panels = m_panelTopology ? m_panelTopology->allPanelCount() : 0;
    if (panels != 0) {
        int const strings = m_panelTopology->allStringCount();
        toolTip += QStringLiteral(" - ") + tr("%n device(s)", "", panels) + QLatin1Char('/')
            + tr("%n string(s)", "", strings);
    }
    m_addFixtureFromNetwork->setToolTip(toolTip);
    m_addFixtureFromNetworkBlind->setToolTip(toolTip);
}

void StateMachine::updateActions()
{
    // Stays empty while the GUI is inactive, without a reader, or when the project has no
    // live-control profile. Empty differs from false: topology editing needs a profile that exists
    // and is switched off.
    std::optional<bool> liveControlEnabled;
    if (m_guiActive && m_liveControlProfile)
        liveControlEnabled = m_liveControlProfile();
    // Switching live control on ends topology editing: the unchecked action
    // posts the exit event.
    if (liveControlEnabled.value_or(false) && m_editTopology->isChecked())
        m_editTopology->setChecked(false);

    // Unchecking the topology action above only posts an event, so the mode is still 5 here and
    // idle is false. Once the machine enters idleState, setTaskMode(0) calls this method again and
    // the actions become available.
    bool const idle = m_taskMode == 0 && m_guiActive;
    bool const hasStrings = m_panelTopology && m_panelTopology->hasStrings();
    m_addFixtureFromLibrary->setEnabled(idle);
    m_addFixtureFromNetwork->setEnabled(idle && hasStrings);
    m_addFixtureFromNetworkBlind->setEnabled(idle && hasStrings);
    m_editTopology->setEnabled(idle && liveControlEnabled.has_value() && !*liveControlEnabled);
    // Recording is allowed in mode 8 as well as when idle, since a calibration's settings can be
    // recorded without leaving it.
    m_recordPreset->setEnabled(m_guiActive && (m_taskMode == 0 || m_taskMode == 8));
    if (HalcyteActions::ivraMode)
        HalcyteActions::ivraMode->setEnabled(idle);
}

void StateMachine::activateGui()
{
    m_guiActive = true;
    updateActions();
}

void StateMachine::deactivateGui()
{
    // Only the actions' enabled state changes. The task state, its undo block and the two finish
    // actions are left as they are.
    m_guiActive = false;
    updateActions();
}

void StateMachine::processPostedEvents()
{
    // The machine handles its queue through a queued call to itself, which is a MetaCall event, so
    // delivering those events for this object runs the pending transitions before returning. A
    // start that is still scheduled is carried out in the same way.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void StateMachine::onPanelTopologyChanged()
{
    // Discovered strings decide whether the two network actions are enabled, and the panel and
    // string counts appear in their tool tips, so both are brought up to date.
    updateActions();
    refreshAddFromNetworkToolTip();
}

void StateMachine::onLiveControlProfileChange(Archive::ObjectChangeSignal const&)
{
    // The change itself is not examined; updateActions() reads the current flag through the
    // installed reader.
    updateActions();
}

bool StateMachine::fixturesAvailable()
{
    if (!m_fixturesAvailable) {
        Logging::_gLog(Logging::UserError, QStringLiteral("Cannot add fixtures: the fixture library cannot be consulted"));
        return false;
    }
    return m_fixturesAvailable();
}

void StateMachine::setTaskMode(int mode, bool blockUndo)
{
    // The mode is stored before updateActions(), which derives the enabled states from it; in the
    // reverse order the actions would reflect the previous task.
    m_taskMode = mode;
    // The task's own edits can be undone, nothing from before it began.
    if (blockUndo)
        m_undoStack.pushBlockIndex();
    updateActions();
}

void StateMachine::post(QEvent::Type type)
{
    // The machine takes ownership of the event and handles it later, so the active states and
    // taskMode() are unchanged when this returns. Code that needs the result at once has to call
    // processPostedEvents() next.
    postEvent(new QEvent(type));
}
