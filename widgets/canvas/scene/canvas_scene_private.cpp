/*
 * Keeps the canvas's shared view and interaction state consistent: each setter compares or stores
 * a flag, pushes it to the fixture items, links and groups, then schedules a repaint. Construction
 * hooks the tools into the application's state machine, the geometry cache, the topology
 * corrections and the preferences, so that later changes arrive as signals. Interaction changes go
 * through setState, which notifies stateChanged and so decides when the rotate action is
 * unchecked, while activeInteraction maps the state to the object that gets the mouse. Display
 * mode changes go through setCanvasDisplayMode, on which temporary overrides and their restoring
 * are built. Destruction undoes what was registered with longer-lived objects.
 */
#include "canvas_scene_private.h"

#include "halcyte_ivra_mode_tool.h"
#include "halcyte_association_tool.h"

#include "array_tool.h"
#include "halcyte_fixture_painter.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "canvas_layer.h"
#include "halcyte_edit_topology_tool.h"
#include "record_preset_interaction.h"
#include "rotate_tool.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/parts/fixture_topology_corrections_tool.h>
#include <appengine/topology_corrections/topology_corrections.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>

#include <commands/canvas/set_group_names_visible_command.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <models/canvas/geometry/geometry_cache.h>

#include <models/errors/combined_panel_error_model.h>

#include <platform_configurations/platform_configuration.h>

#include <os/time.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QState>
#include <QWidget>

#include <cmath>

namespace {

// The context must stay equal to the one in the QT_TRANSLATE_NOOP entries of retranslateActions,
// since Qt looks a translation up by context and source text together.
QString canvasScenePrivateTip(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

} // namespace

// The order of the body matters: the state callback and the record-preset object have to exist
// before anything can change the state or attach to a task state. The fixture slots all start
// null, so every walk over them has to test each entry.
CanvasScenePrivate::CanvasScenePrivate(QGraphicsScene* scene, HalcyteAppEngine& engine)
    : m_scene(scene)
    , m_engine(engine)
    , m_fixtureItems(fixtureCapacity, nullptr)
    , m_selectedFixtures(fixtureCapacity)
    , m_lockedFixtures(fixtureCapacity)
    , m_groupLockedFixtures(fixtureCapacity)
    , m_clock([] { return Time::millisecsSinceBoot(); })
{
    // setState calls this function without testing it, so it must be set before the first state
    // change; calling an empty std::function throws.
    m_stateCallback = [this](State const& oldState, State const& newState) { stateChanged(oldState, newState); };
    QPixmap const addPixmap(QStringLiteral(":/cursors/add_cursor.png"));
    m_addCursor = std::make_unique<QCursor>(addPixmap, 0, 0);
    // Must come before createStates, which takes the raw pointer out of m_recordPreset and stores
    // it in the entry and exit handlers.
    m_recordPreset = std::make_unique<RecordPresetInteraction>(*this);
    createStates();
    createActions();
    m_rotation.createRotateTool();
    m_ivraModeTool = std::make_unique<HalcyteIvraModeTool>(this);
    attachFixturePainter();
    // updateGroupGeometry is overloaded, so the cast picks the slot that takes only the bitvector
    // by value.
    if (GeometryCache* const cache = GeometryCache::get())
        connect(cache, &GeometryCache::groupGeometryChanged, this,
                static_cast<void (CanvasScenePrivate::*)(bitvector)>(&CanvasScenePrivate::updateGroupGeometry));
    m_activeArea.followActiveArea();
    if (ProcessorUiCore* const core = m_engine.processorUiCore.get())
        if (FixtureTopologyCorrectionsTool* const corrections = core->fixtureTopologyCorrectionsTool.get())
            connect(corrections, &FixtureTopologyCorrectionsTool::topologyErrorsChanged, this,
                    &CanvasScenePrivate::refreshTopologyErrors);
    if (HalcytePreferences* const preferences = HalcytePreferences::get()) {
        // The current values are applied by hand first, because valueChanged reports only later
        // changes; after this, both routes end in handlePreferenceValueChange.
        for (unsigned int id : {HalcytePreferences::CanvasSnapToFixture, HalcytePreferences::CanvasShowGrid,
                                HalcytePreferences::CanvasSnapToGrid, HalcytePreferences::CanvasSelectionMode})
            handlePreferenceValueChange(id, preferences->value(id));
        connect(preferences, &Preferences::valueChanged, this,
                [this](uint id, QVariant const& value) { handlePreferenceValueChange(id, value); });
    }
    // The tip is pushed as a function rather than as text, so the translation is looked up when it
    // is called. The destructor has the matching pop.
    m_statusTips.push([] { return canvasScenePrivateTip("Cmd+wheel to zoom, Space+drag to pan"); });
}

// The body runs while all members are still alive, so the interactions can still be used here to
// detach from tools and painters that live longer. Anything registered outside this object has to
// be undone before the members go.
CanvasScenePrivate::~CanvasScenePrivate()
{
    // The tool's nodes are items of this scene and go before it.
    if (m_topologyToolAttached)
        if (HalcyteEditTopologyTool* const tool = editTopology().editTopologyTool())
            tool->removeFromCanvas();
    // The painter outlives this scene: its array tool draws items into it and
    // its current layer is one of this scene's items.
    if (HalcyteFixturePainter* const painter = painterInteraction().fixturePainter()) {
        // The tool is released only if it draws into this scene; one that belongs to another scene
        // is left installed.
        ArrayTool* const tool = painter->arrayTool();
        if (tool && tool->canvasScene() == this)
            painterInteraction().releaseArrayTool();
        // Testing the own item first keeps two null pointers from counting as a match.
        if (m_currentLayerItem && painter->currentLayer() == m_currentLayerItem)
            painter->setCurrentLayer(nullptr);
    }
    // The task states own these children and may have deleted them already, in which case the
    // QPointer is null and the delete does nothing. Those still alive must go now, as their
    // handlers point at interactions that are members of this object.
    for (QPointer<QState> const& child : m_taskChildren)
        delete child.data();
    // The view toggles die with this object: the process-wide names must not
    // outlive them.
    for (QAction** action : {&HalcyteActions::showRootNodes, &HalcyteActions::showTopology,
                             &HalcyteActions::showTopologyErrors, &HalcyteActions::showGroupNames,
                             &HalcyteActions::showOnlineState})
        if (*action && (*action)->parent() == this)
            *action = nullptr;
    m_statusTips.pop();
}

// ---- Interaction state ------------------------------------------------------

void CanvasScenePrivate::setState(State state)
{
    // Setting the current state again is a no-op, so the callback runs only on a real change.
    if (state == m_state)
        return;
    State const oldState = m_state;
    // The new state is stored before the callback runs, so code called from it already reads the
    // new value from state().
    m_state = state;
    m_stateCallback(oldState, state);
}

// Unchecks the rotate action when a task starts from Idle, but not for gestures that begin and end
// within normal selecting. For example, Idle to EditTopology unchecks it, while Idle to
// DragSelection and DragSelection back to Idle both return early and leave it as it was. The
// record-preset interaction is told of every change first, whichever branch follows.
void CanvasScenePrivate::stateChanged(State oldState, State newState)
{
    m_recordPreset->followStateChange(oldState, newState);
    if (newState == RecordPreset) {
        if (oldState != Idle)
            return;
    } else if (oldState != Idle) {
        return;
    } else if (newState == RubberBandSelect || newState == RubberBandZoom || newState == DragSelection) {
        return;
    }
    uncheckRotateSelection();
}

// Associating counts as adding here, so callers that need only the two real add states must
// compare the state themselves.
bool CanvasScenePrivate::isAddState() const
{
    return m_state == AddOfflineFixture || m_state == AddOnlineFixture || m_state == AssociateFixture;
}

// The result points to a member, so the caller must not delete it and has to ask again after a
// state change. AddOnlineFixture, RecordPreset and ColourPicker fall to the default and give null,
// which callers must expect. A new state also gets null until it has a case here.
CanvasInteraction* CanvasScenePrivate::activeInteraction()
{
    switch (m_state) {
    case Idle:
    case EditActiveArea:
        return &m_activeArea;
    case RubberBandSelect:
    case RubberBandZoom:
    case BlockedPress:
        return &m_selection;
    case DragSelection:
    case DragDuplicate:
    case DragGroupAnchor:
        return &m_drag;
    case AddOfflineFixture:
        return &m_painterInteraction;
    case AssociateFixture:
        return &m_association;
    case EditTopology:
        return &m_editTopology;
    case IvraMode:
        return &m_ivra;
    default:
        return nullptr;
    }
}

// Does nothing when the action manager or the action does not exist.
void CanvasScenePrivate::uncheckRotateSelection()
{
    if (ActionManager* const actions = ActionManager::get())
        if (QAction* const rotate = actions->getAction(ActionManager::RotateSelection))
            rotate->setChecked(false);
}

// May be called again with another configuration or with null. The severity source and its signal
// connection both belong to one configuration's error model, so they are replaced together.
void CanvasScenePrivate::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    // Cuts the previous model's signal, so only one model at a time reports severities. On the
    // first call the connection is still empty and this has no effect.
    disconnect(m_panelSeverityConnection);
    m_platformConfiguration = configuration;
    rotation().setRotationPlatform(configuration.get());
    painterInteraction().followLayerPropertyModel(configuration.get());
    // The configuration is held above, so its combined model outlives the
    // source and the connection made here.
    CombinedPanelErrorModel* const errors = configuration ? configuration->combinedPanelErrorModel() : nullptr;
    // Clearing the source also drops the lambda that holds a raw pointer to the previous
    // configuration's model.
    if (!errors) {
        m_panelStates.setSeveritySource(nullptr);
        return;
    }
    // The lambda and the slot serve different needs: the first answers a query for one panel, the
    // second passes on changes as they happen.
    m_panelStates.setSeveritySource([errors](unsigned int panelId) { return errors->getErrorSeverity(panelId); });
    m_panelSeverityConnection =
        connect(errors, &CombinedPanelErrorModel::errorSeverityChanged, this,
                [this](std::vector<std::pair<unsigned int, SeverityLevel>> const& changes) { m_panelStates.severitiesChanged(changes); });
}

// The action texts are stored in the actions and have to be set anew; the status tip is sent again
// so that the shown one changes too.
void CanvasScenePrivate::retranslate()
{
    retranslateActions();
    m_statusTips.send();
}

// ---- Task states ------------------------------------------------------------

void CanvasScenePrivate::attach(QState* taskState, std::function<void()> entered, std::function<void()> exited)
{
    if (!taskState)
        return;
    auto* const child = new QState(taskState);
    child->setObjectName(QStringLiteral("canvasScene"));
    connect(child, &QState::entered, this, std::move(entered));
    connect(child, &QState::exited, this, std::move(exited));
    m_taskChildren.push_back(child);
}

// Without a processor core or a state machine nothing is attached, and the tasks then never reach
// the interactions through this route.
void CanvasScenePrivate::createStates()
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    StateMachine* const machine = core ? core->stateMachine.get() : nullptr;
    if (!machine)
        return;
    // Each task state has a child whose entry and exit the controller or
    // the interaction of the task follows.
    auto on = [](auto* object, auto slot) { return [object, slot] { (object->*slot)(); }; };
    attach(machine->addOfflineFixtureState, on(&m_painterInteraction, &FixturePainterInteraction::enteredAddOfflineFixtureState),
           on(&m_painterInteraction, &FixturePainterInteraction::exitedAddOfflineFixtureState));
    attach(machine->addOnlineFixtureState, on(&m_painterInteraction, &FixturePainterInteraction::enteredAddOnlineFixtureState),
           on(&m_painterInteraction, &FixturePainterInteraction::exitedAddOnlineFixtureState));
    attach(machine->associateFixtureState, on(&m_association, &AssociationInteraction::enteredAssociateFixtureState),
           on(&m_association, &AssociationInteraction::exitedAssociateFixtureState));
    // The three array tasks differ only on entry; they share one exit handler.
    attach(machine->gridArrayState, on(&m_painterInteraction, &FixturePainterInteraction::enteredGridArrayState),
           on(&m_painterInteraction, &FixturePainterInteraction::exitedArrayState));
    attach(machine->circleArrayState, on(&m_painterInteraction, &FixturePainterInteraction::enteredCircleArrayState),
           on(&m_painterInteraction, &FixturePainterInteraction::exitedArrayState));
    attach(machine->radialArrayState, on(&m_painterInteraction, &FixturePainterInteraction::enteredRadialArrayState),
           on(&m_painterInteraction, &FixturePainterInteraction::exitedArrayState));
    attach(machine->editTopologyState, on(&m_editTopology, &EditTopologyInteraction::enteredEditTopologyState),
           on(&m_editTopology, &EditTopologyInteraction::exitedEditTopologyState));
    attach(machine->ivraModeState, on(&m_ivra, &IvraInteraction::enteredIvraModeState),
           on(&m_ivra, &IvraInteraction::exitedIvraModeState));
    attach(machine->recordPresetState, on(m_recordPreset.get(), &RecordPresetInteraction::enteredRecordPresetState),
           on(m_recordPreset.get(), &RecordPresetInteraction::exitedRecordPresetState));
    attach(machine->colourPickerState, on(&m_colourPicker, &ColourPickerInteraction::enteredColourPickerState),
           on(&m_colourPicker, &ColourPickerInteraction::exitedColourPickerState));
    // A frame to pick from arrives, or goes, while the colour picker is the task.
    if (VideoFrameEyeDropper* const dropper = core->videoFrameEyeDropper.get())
        connect(dropper->notifier(), &VideoFrameEyeDropperNotifier::videoFrameChanged, this,
                [this] { m_scene->invalidate(m_scene->sceneRect()); });
}

void CanvasScenePrivate::clearSelection()
{
    if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get())
        selection->clear(noId);
}

// Edit and RearEdit (0 and 1) are left alone; modes from 2 up are overridden, so
// restoreCanvasDisplayMode can return to them later.
void CanvasScenePrivate::forceEdit()
{
    if (m_displayMode > RearEdit)
        overrideCanvasDisplayMode(Edit);
}

void CanvasScenePrivate::refreshCurrentLayer()
{
    if (m_currentLayerItem)
        updateLayerVisibility(m_currentLayerItem);
}

// Brings the fixtures in line with the action's check mark. Comparing first avoids a walk over all
// fixtures when nothing differs.
void CanvasScenePrivate::followOnlineStateAction()
{
    if (!HalcyteActions::showOnlineState)
        return;
    bool const checked = HalcyteActions::showOnlineState->isChecked();
    if (checked != m_onlineStateVisible)
        setOnlineStateFlags(checked);
}

// Applies the value without comparing; the callers that want to skip an unchanged value test it
// first.
void CanvasScenePrivate::setOnlineStateFlags(bool visible)
{
    m_onlineStateVisible = visible;
    changeAllFixtureFlags(CanvasFixture::OnlineStateVisible, visible);
}

void CanvasScenePrivate::invalidateScene()
{
    m_scene->invalidate(m_scene->sceneRect());
}

// ---- Display mode -----------------------------------------------------------

int CanvasScenePrivate::setCanvasDisplayMode(int mode)
{
    int const previous = m_displayMode;
    if (mode == previous)
        return previous;
    m_displayMode = mode;
    // An ordinary mode change ends an override, so a later restoreCanvasDisplayMode will not undo
    // it.
    m_displayModeOverridden = false;
    // Nothing can be selected where the fixtures are not shown as such.
    if (mode == WholeVideo || mode == IvraDisplay) {
        clearSelection();
        if (HalcyteActions::selectAll)
            HalcyteActions::selectAll->setEnabled(false);
    } else if (HalcyteActions::selectAll) {
        HalcyteActions::selectAll->setEnabled(true);
    }
    for (CanvasFixture* item : m_fixtureItems) {
        if (!item)
            continue;
        item->setCanvasDisplayMode(mode);
        // The order of the tests decides: a subdevice follows the first rule even if it is a root
        // node. In HeatMap (5), for instance, subdevices and ordinary fixtures show while root
        // nodes are hidden, since 5 is not below WholeVideo (2).
        if (item->templateClass() == FixtureClass::Subdevice)
            item->setVisible(mode != WholeVideo && mode != IvraDisplay);
        else if (item->isRootNode())
            item->setVisible(m_rootNodesVisible && mode < WholeVideo);
        else
            item->setVisible(mode != WholeVideo);
    }
    m_rearView = mode == RearEdit;
    rotation().updateRotateToolAction();
    updateGroupVisibility();
    m_links.updateVisibility();
    // The heat map follows the panels' temperatures while it is shown.
    if (previous == HeatMap && heatMapTimerId != -1) {
        // The timer is started on the scene, so it must be killed there, and its events arrive at
        // the scene rather than at this object. An id of -1 means that none is running.
        m_scene->killTimer(heatMapTimerId);
        heatMapTimerId = -1;
    }
    if (mode == HeatMap && heatMapTimerId == -1)
        heatMapTimerId = m_scene->startTimer(5000, Qt::CoarseTimer);
    // Between the edit modes and the video modes, and into or out of the
    // colour picker's frame, everything changes; otherwise only the video.
    if ((previous < WholeVideo) != (mode < WholeVideo) || previous == ColourPickerDisplay ||
        mode == ColourPickerDisplay)
        invalidateScene();
    else
        m_scene->invalidate(activeAreaRect);
    return previous;
}

// The flag is set last because setCanvasDisplayMode clears it. With HeatMap shown, overriding to
// Edit saves 5, and restoring then sets 5 again, which clears the flag on the way.
void CanvasScenePrivate::overrideCanvasDisplayMode(int mode)
{
    int const previous = setCanvasDisplayMode(mode);
    m_savedDisplayMode = previous;
    m_displayModeOverridden = true;
}

// Does nothing once another mode was set after the override, so that choice stays.
void CanvasScenePrivate::restoreCanvasDisplayMode()
{
    if (m_displayModeOverridden)
        setCanvasDisplayMode(m_savedDisplayMode);
}

// ---- View toggles -----------------------------------------------------------

void CanvasScenePrivate::createActions()
{
    // An action that already exists is kept as it is, with its own owner and connections. The
    // check mark is set before the connection is made, so the initial value does not run the slot;
    // it has to agree with the initial value of the matching member.
    auto make = [this](QAction*& action, bool checked, void (CanvasScenePrivate::*slot)(bool)) {
        if (action)
            return;
        action = new QAction(this);
        action->setCheckable(true);
        action->setChecked(checked);
        // The actions start disabled; creating them here does not make them available to the user.
        action->setEnabled(false);
        if (slot)
            connect(action, &QAction::toggled, this, slot);
    };
    make(HalcyteActions::showRootNodes, true, &CanvasScenePrivate::setRootNodesVisible);
    make(HalcyteActions::showTopology, true, &CanvasScenePrivate::setTopologyVisible);
    make(HalcyteActions::showTopologyErrors, false, &CanvasScenePrivate::setTopologyErrorsVisible);
    make(HalcyteActions::showGroupNames, false, &CanvasScenePrivate::setGroupNamesVisible);
    make(HalcyteActions::showOnlineState, true, &CanvasScenePrivate::setOnlineStateVisible);
    retranslateActions();
}

// The table holds untranslated source texts, marked for extraction only, and the lookup happens in
// the loop. This lets the same function serve both creation and a change of language.
void CanvasScenePrivate::retranslateActions()
{
    struct Texts {
        QAction* action;
        char const* text;
        char const* statusTip;
    };
    Texts const texts[] = {
        {HalcyteActions::showRootNodes, QT_TRANSLATE_NOOP("CanvasScenePrivate", "Show Root Nodes"),
         QT_TRANSLATE_NOOP("CanvasScenePrivate", "Toggle visibility of root nodes on the canvas")},
        {HalcyteActions::showTopology, QT_TRANSLATE_NOOP("CanvasScenePrivate", "Show Topology"),
         QT_TRANSLATE_NOOP("CanvasScenePrivate", "Toggle visibility of topology on the canvas")},
        {HalcyteActions::showTopologyErrors, QT_TRANSLATE_NOOP("CanvasScenePrivate", "Show Topology Errors"),
         QT_TRANSLATE_NOOP("CanvasScenePrivate", "Toggle visibility of topology errors on the canvas")},
        {HalcyteActions::showGroupNames, QT_TRANSLATE_NOOP("CanvasScenePrivate", "Show Group Names"),
         QT_TRANSLATE_NOOP("CanvasScenePrivate", "Display group names on canvas")},
        {HalcyteActions::showOnlineState, QT_TRANSLATE_NOOP("CanvasScenePrivate", "Show Online State"),
         QT_TRANSLATE_NOOP("CanvasScenePrivate", "Toggle visibility of the online state on the canvas")},
    };
    for (Texts const& entry : texts) {
        // Skips actions that were never made or that another object owns.
        if (!entry.action || entry.action->parent() != this)
            continue;
        entry.action->setText(canvasScenePrivateTip(entry.text));
        entry.action->setToolTip(canvasScenePrivateTip(entry.text));
        entry.action->setStatusTip(canvasScenePrivateTip(entry.statusTip));
    }
}

// Hiding the topology disables the errors toggle but keeps its value, so the errors come back as
// they were when the topology is shown again.
void CanvasScenePrivate::setTopologyVisible(bool visible)
{
    if (visible == m_topologyVisible)
        return;
    m_topologyVisible = visible;
    if (HalcyteActions::showTopologyErrors)
        HalcyteActions::showTopologyErrors->setEnabled(visible);
    m_links.updateVisibility();
    invalidateScene();
}

// The flag is stored before the links and groups are updated, as their visibility is worked out
// anew after the change.
void CanvasScenePrivate::setRootNodesVisible(bool visible)
{
    if (visible == m_rootNodesVisible)
        return;
    m_rootNodesVisible = visible;
    for (CanvasFixture* item : m_fixtureItems)
        if (item && item->isRootNode())
            item->setVisible(visible);
    // The existence test keeps this from calling get() when there is no cache.
    if (LayerCache::exists())
        LayerCache::get()->setRootNodesVisible(visible);
    m_links.updateVisibility();
    // Groups of root nodes alone come and go with them.
    if (m_state != IvraMode)
        updateGroupVisibility();
    invalidateScene();
}

void CanvasScenePrivate::setTopologyErrorsVisible(bool visible)
{
    if (visible == m_topologyErrorsVisible)
        return;
    m_topologyErrorsVisible = visible;
    refreshTopologyErrors();
}

// Recomputes the mark of every line, so it serves both the toggle and a change in the corrections.
// With the toggle off, or with no corrections to ask, all marks are cleared.
void CanvasScenePrivate::refreshTopologyErrors()
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    FixtureTopologyCorrectionsTool const* const tool = core ? core->fixtureTopologyCorrectionsTool.get() : nullptr;
    TopologyCorrections const* const corrections = tool ? tool->getTopologyCorrections() : nullptr;
    for (CanvasLines::Line& line : m_links.lines())
        line.error = m_topologyErrorsVisible && corrections && corrections->isError(line.source, line.port);
    invalidateScene();
}

void CanvasScenePrivate::setGroupNamesVisible(bool visible)
{
    // The flag follows the canvas properties once the command has changed them.
    ArchiveCommand::execute(std::make_unique<SetGroupNamesVisibleCommand>(visible));
}

void CanvasScenePrivate::setOnlineStateVisible(bool visible)
{
    if (visible == m_onlineStateVisible)
        return;
    setOnlineStateFlags(visible);
}

// ---- The view under the mouse -------------------------------------------------

double CanvasScenePrivate::viewScale() const
{
    auto const* view = qobject_cast<QGraphicsView const*>(m_statusTips.mouseView());
    // Before the mouse entered a view, the first view showing the scene.
    if (!view && !m_scene->views().isEmpty())
        view = m_scene->views().first();
    // Avoids dividing by zero, and gives callers a usable factor when no view shows the scene.
    if (!view || view->transform().m11() == 0)
        return 1.0;
    return 1.0 / std::abs(view->transform().m11());
}
