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

#include <commands/set_group_names_visible_command.h>
#include <widgets/canvas/canvas_active_area_geometry.h>
#include <widgets/canvas/geometry_cache.h>

#include <models/errors/combined_panel_error_model.h>

#include <platform_configurations/platform_configuration.h>

#include <os/time.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QState>
#include <QStatusTipEvent>
#include <QWidget>

#include <cmath>

namespace {

QString canvasScenePrivateTip(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

} // namespace

CanvasScenePrivate::CanvasScenePrivate(QGraphicsScene* scene, HalcyteAppEngine& engine)
    : m_scene(scene)
    , m_engine(engine)
    , m_fixtureItems(fixtureCapacity, nullptr)
    , m_selectedFixtures(fixtureCapacity)
    , m_lockedFixtures(fixtureCapacity)
    , m_groupLockedFixtures(fixtureCapacity)
    , m_clock([] { return Time::millisecsSinceBoot(); })
{
    m_stateCallback = [this](State const& oldState, State const& newState) { stateChanged(oldState, newState); };
    QPixmap const addPixmap(QStringLiteral(":/cursors/add_cursor.png"));
    m_addCursor = std::make_unique<QCursor>(addPixmap, 0, 0);
    createStates();
    createActions();
    createRotateTool();
    m_ivraModeTool = std::make_unique<HalcyteIvraModeTool>(this);
    attachFixturePainter();
    if (GeometryCache* const cache = GeometryCache::get())
        connect(cache, &GeometryCache::groupGeometryChanged, this,
                static_cast<void (CanvasScenePrivate::*)(bitvector)>(&CanvasScenePrivate::updateGroupGeometry));
    followActiveArea();
    if (ProcessorUiCore* const core = m_engine.processorUiCore.get())
        if (FixtureTopologyCorrectionsTool* const corrections = core->fixtureTopologyCorrectionsTool.get())
            connect(corrections, &FixtureTopologyCorrectionsTool::topologyErrorsChanged, this,
                    &CanvasScenePrivate::refreshTopologyErrors);
    if (HalcytePreferences* const preferences = HalcytePreferences::get()) {
        for (unsigned int id : {HalcytePreferences::CanvasSnapToFixture, HalcytePreferences::CanvasShowGrid,
                                HalcytePreferences::CanvasSnapToGrid, HalcytePreferences::CanvasSelectionMode})
            handlePreferenceValueChange(id, preferences->value(id));
        connect(preferences, &Preferences::valueChanged, this,
                [this](uint id, QVariant const& value) { handlePreferenceValueChange(id, value); });
    }
    initialStatusTip();
}

CanvasScenePrivate::~CanvasScenePrivate()
{
    // The tool's nodes are items of this scene and go before it.
    if (m_topologyToolAttached)
        if (HalcyteEditTopologyTool* const tool = editTopologyTool())
            tool->removeFromCanvas();
    // The painter outlives this scene: its array tool draws items into it and
    // its current layer is one of this scene's items.
    if (HalcyteFixturePainter* const painter = fixturePainter()) {
        ArrayTool* const tool = painter->arrayTool();
        if (tool && tool->canvasScene() == this)
            releaseArrayTool();
        if (m_currentLayerItem && painter->currentLayer() == m_currentLayerItem)
            painter->setCurrentLayer(nullptr);
    }
    for (QPointer<QState> const& child : m_taskChildren)
        delete child.data();
    // The view toggles die with this object: the process-wide names must not
    // outlive them.
    for (QAction** action : {&HalcyteActions::showRootNodes, &HalcyteActions::showTopology,
                             &HalcyteActions::showTopologyErrors, &HalcyteActions::showGroupNames,
                             &HalcyteActions::showOnlineState})
        if (*action && (*action)->parent() == this)
            *action = nullptr;
    popStatusTip();
}

// ---- Interaction state ------------------------------------------------------

void CanvasScenePrivate::setState(State state)
{
    if (state == m_state)
        return;
    State const oldState = m_state;
    m_state = state;
    m_stateCallback(oldState, state);
}

void CanvasScenePrivate::stateChanged(State oldState, State newState)
{
    if (newState == RecordPreset) {
        m_stateBeforeRecordPreset = oldState;
        if (oldState != Idle)
            return;
    } else if (oldState != Idle) {
        if (oldState == RecordPreset)
            m_stateBeforeRecordPreset = Idle;
        return;
    } else if (newState == RubberBandSelect || newState == RubberBandZoom || newState == DragSelection) {
        return;
    }
    uncheckRotateSelection();
}

bool CanvasScenePrivate::isAddState() const
{
    return m_state == AddOfflineFixture || m_state == AddOnlineFixture || m_state == AssociateFixture;
}

void CanvasScenePrivate::uncheckRotateSelection()
{
    if (ActionManager* const actions = ActionManager::get())
        if (QAction* const rotate = actions->getAction(ActionManager::RotateSelection))
            rotate->setChecked(false);
}

void CanvasScenePrivate::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    disconnect(m_panelSeverityConnection);
    m_platformConfiguration = configuration;
    setRotationPlatform(configuration.get());
    followLayerPropertyModel(configuration.get());
    // The configuration is held above, so its combined model outlives the
    // source and the connection made here.
    CombinedPanelErrorModel* const errors = configuration ? configuration->combinedPanelErrorModel() : nullptr;
    if (!errors) {
        setPanelSeveritySource(nullptr);
        return;
    }
    setPanelSeveritySource([errors](unsigned int panelId) { return errors->getErrorSeverity(panelId); });
    m_panelSeverityConnection = connect(errors, &CombinedPanelErrorModel::errorSeverityChanged, this,
                                        &CanvasScenePrivate::onPanelErrorSeverityChange);
}

void CanvasScenePrivate::retranslate()
{
    retranslateActions();
    sendStatusTip();
}

// ---- Task states ------------------------------------------------------------

void CanvasScenePrivate::attach(QState* taskState, void (CanvasScenePrivate::*entered)(),
                                void (CanvasScenePrivate::*exited)())
{
    if (!taskState)
        return;
    auto* const child = new QState(taskState);
    child->setObjectName(QStringLiteral("canvasScene"));
    connect(child, &QState::entered, this, entered);
    connect(child, &QState::exited, this, exited);
    m_taskChildren.push_back(child);
}

void CanvasScenePrivate::createStates()
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    StateMachine* const machine = core ? core->stateMachine.get() : nullptr;
    if (!machine)
        return;
    attach(machine->addOfflineFixtureState, &CanvasScenePrivate::enteredAddOfflineFixtureState,
           &CanvasScenePrivate::exitedAddOfflineFixtureState);
    attach(machine->addOnlineFixtureState, &CanvasScenePrivate::enteredAddOnlineFixtureState,
           &CanvasScenePrivate::exitedAddOnlineFixtureState);
    attach(machine->associateFixtureState, &CanvasScenePrivate::enteredAssociateFixtureState,
           &CanvasScenePrivate::exitedAssociateFixtureState);
    attach(machine->gridArrayState, &CanvasScenePrivate::enteredGridArrayState, &CanvasScenePrivate::exitedArrayState);
    attach(machine->circleArrayState, &CanvasScenePrivate::enteredCircleArrayState,
           &CanvasScenePrivate::exitedArrayState);
    attach(machine->radialArrayState, &CanvasScenePrivate::enteredRadialArrayState,
           &CanvasScenePrivate::exitedArrayState);
    attach(machine->editTopologyState, &CanvasScenePrivate::enteredEditTopologyState,
           &CanvasScenePrivate::exitedEditTopologyState);
    attach(machine->ivraModeState, &CanvasScenePrivate::enteredIvraModeState,
           &CanvasScenePrivate::exitedIvraModeState);
    attach(machine->recordPresetState, &CanvasScenePrivate::enteredRecordPresetState,
           &CanvasScenePrivate::exitedRecordPresetState);
    attach(machine->colourPickerState, &CanvasScenePrivate::enteredColourPickerState,
           &CanvasScenePrivate::exitedColourPickerState);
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

void CanvasScenePrivate::followOnlineStateAction()
{
    if (!HalcyteActions::showOnlineState)
        return;
    bool const checked = HalcyteActions::showOnlineState->isChecked();
    if (checked != m_onlineStateVisible)
        setOnlineStateFlags(checked);
}

void CanvasScenePrivate::setOnlineStateFlags(bool visible)
{
    m_onlineStateVisible = visible;
    changeAllFixtureFlags(CanvasFixture::OnlineStateVisible, visible);
}

void CanvasScenePrivate::resetArrayCounts()
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    if (auto* const model = core ? dynamic_cast<HalcyteArrayToolPropertyModel*>(core->arrayToolPropertyModel.get())
                                 : nullptr) {
        model->setValue(HalcyteArrayToolPropertyModel::ColumnsProperty, 1);
        model->setValue(HalcyteArrayToolPropertyModel::RowsProperty, 1);
    }
}

void CanvasScenePrivate::invalidateScene()
{
    m_scene->invalidate(m_scene->sceneRect());
}

void CanvasScenePrivate::enteredAddOfflineFixtureState()
{
    setState(AddOfflineFixture);
    clearSelection();
    forceEdit();
    refreshCurrentLayer();
    if (m_onlineStateVisible)
        setOnlineStateFlags(false);
    setCursor(*m_addCursor);
    pushStatusTip([] {
        return canvasScenePrivateTip("Click to add fixture, Shift+click to start new string, Click+drag to create "
                                     "array, Alt+wheel to rotate, Alt+Shift+wheel to fine rotate, Escape to finish");
    });
}

void CanvasScenePrivate::exitedAddOfflineFixtureState()
{
    setState(Idle);
    resetArrayCounts();
    restoreCanvasDisplayMode();
    refreshCurrentLayer();
    followOnlineStateAction();
    unsetCursor();
    popStatusTip();
}

void CanvasScenePrivate::enteredAddOnlineFixtureState()
{
    setState(AddOnlineFixture);
    clearSelection();
    forceEdit();
    refreshCurrentLayer();
    if (!m_onlineStateVisible)
        setOnlineStateFlags(true);
}

void CanvasScenePrivate::exitedAddOnlineFixtureState()
{
    setState(Idle);
    resetArrayCounts();
    restoreCanvasDisplayMode();
    refreshCurrentLayer();
    followOnlineStateAction();
}

void CanvasScenePrivate::enteredAssociateFixtureState()
{
    setState(AssociateFixture);
    setAssociationTargetVisible(true);
    if (HalcyteAssociationTool* const tool = associationTool()) {
        m_associationConnections.push_back(
            connect(tool, &HalcyteAssociationTool::topologyChanged, this, &CanvasScenePrivate::invalidateScene));
        // The candidates follow the type of the next panel.
        m_associationConnections.push_back(connect(tool, &HalcyteAssociationTool::fixtureTemplateChanged, this,
                                                   [this] { setAssociationTargetVisible(true); }));
    }
    pushStatusTip([] {
        return canvasScenePrivateTip("Click fixtures to associate, Shift+click fixtures to accept proposed topology, "
                                     "Alt+wheel to rotate, Enter to commit, Escape to discard");
    });
}

void CanvasScenePrivate::exitedAssociateFixtureState()
{
    for (QMetaObject::Connection const& connection : m_associationConnections)
        disconnect(connection);
    m_associationConnections.clear();
    if (HalcyteAssociationTool* const tool = associationTool())
        tool->setTargetFixture(nullptr);
    invalidateScene();
    setState(AddOnlineFixture);
    setAssociationTargetVisible(false);
    unsetCursor();
    popStatusTip();
}

void CanvasScenePrivate::enteredEditTopologyState()
{
    setState(EditTopology);
    clearSelection();
    forceEdit();
    if (m_onlineStateVisible)
        setOnlineStateFlags(false);
    if (HalcyteEditTopologyTool* const tool = editTopologyTool()) {
        tool->addToCanvas(this);
        m_topologyToolAttached = true;
        m_topologyToolConnection =
            connect(tool, qOverload<QRectF>(&HalcyteEditTopologyTool::topologyChanged), this,
                    &CanvasScenePrivate::invalidateTopologyTool);
    }
    unsetCursor();
    pushStatusTip([] {
        return canvasScenePrivateTip("Click and drag to create links, Double click or Shift+click to select a "
                                     "string, Delete to remove, Escape to finish");
    });
    invalidateScene();
}

void CanvasScenePrivate::exitedEditTopologyState()
{
    setState(Idle);
    if (m_topologyToolAttached) {
        if (HalcyteEditTopologyTool* const tool = editTopologyTool())
            tool->removeFromCanvas();
        m_topologyToolAttached = false;
    }
    disconnect(m_topologyToolConnection);
    for (CanvasLines::Line& line : m_links.lines())
        line.type = FixtureLinkType::Normal;
    invalidateScene();
    restoreCanvasDisplayMode();
    followOnlineStateAction();
    popStatusTip();
}

HalcyteEditTopologyTool* CanvasScenePrivate::editTopologyTool() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return core ? dynamic_cast<HalcyteEditTopologyTool*>(core->editTopologyTool.get()) : nullptr;
}

void CanvasScenePrivate::invalidateTopologyTool(QRectF const& rect)
{
    if (rect.isNull())
        invalidateScene();
    else
        m_scene->invalidate(rect);
}

void CanvasScenePrivate::enteredIvraModeState()
{
    setState(IvraMode);
    clearSelection();
    m_topologyVisibleBeforeIvra = m_topologyVisible;
    if (m_topologyVisible) {
        m_topologyVisible = false;
        if (HalcyteActions::showTopologyErrors)
            HalcyteActions::showTopologyErrors->setEnabled(false);
        updateFixtureLinkVisibility();
        invalidateScene();
    }
    overrideCanvasDisplayMode(IvraDisplay);
    pushStatusTip([] {
        return canvasScenePrivateTip("Move mouse cursor to select items. Hold Cmd to select multiple items.");
    });
    m_ivraModeTool->initialise();
}

void CanvasScenePrivate::exitedIvraModeState()
{
    m_ivraModeTool->cleanup();
    setState(Idle);
    if (m_topologyVisibleBeforeIvra != m_topologyVisible) {
        m_topologyVisible = m_topologyVisibleBeforeIvra;
        if (HalcyteActions::showTopologyErrors)
            HalcyteActions::showTopologyErrors->setEnabled(m_topologyVisible);
        updateFixtureLinkVisibility();
        invalidateScene();
    }
    restoreCanvasDisplayMode();
    popStatusTip();
}

void CanvasScenePrivate::enteredRecordPresetState()
{
    setState(RecordPreset);
    setGroupMaskVisible(true);
    pushStatusTip([] { return canvasScenePrivateTip("Click groups to edit group mask, Escape to cancel"); });
}

void CanvasScenePrivate::exitedRecordPresetState()
{
    setState(m_stateBeforeRecordPreset);
    changeAllFixtureFlags(CanvasFixture::GroupMask | CanvasFixture::GroupMasked, false);
    popStatusTip();
}

void CanvasScenePrivate::enteredColourPickerState()
{
    setState(ColourPicker);
    overrideCanvasDisplayMode(ColourPickerDisplay);
}

void CanvasScenePrivate::exitedColourPickerState()
{
    setState(Idle);
    restoreCanvasDisplayMode();
}

// ---- Display mode -----------------------------------------------------------

int CanvasScenePrivate::setCanvasDisplayMode(int mode)
{
    int const previous = m_displayMode;
    if (mode == previous)
        return previous;
    m_displayMode = mode;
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
        if (item->templateClass() == FixtureClass::Subdevice)
            item->setVisible(mode != WholeVideo && mode != IvraDisplay);
        else if (item->isRootNode())
            item->setVisible(m_rootNodesVisible && mode < WholeVideo);
        else
            item->setVisible(mode != WholeVideo);
    }
    m_rearView = mode == RearEdit;
    updateRotateToolAction();
    updateGroupVisibility();
    updateFixtureLinkVisibility();
    // The heat map follows the panels' temperatures while it is shown.
    if (previous == HeatMap && heatMapTimerId != -1) {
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

void CanvasScenePrivate::overrideCanvasDisplayMode(int mode)
{
    int const previous = setCanvasDisplayMode(mode);
    m_savedDisplayMode = previous;
    m_displayModeOverridden = true;
}

void CanvasScenePrivate::restoreCanvasDisplayMode()
{
    if (m_displayModeOverridden)
        setCanvasDisplayMode(m_savedDisplayMode);
}

// ---- View toggles -----------------------------------------------------------

void CanvasScenePrivate::createActions()
{
    auto make = [this](QAction*& action, bool checked, void (CanvasScenePrivate::*slot)(bool)) {
        if (action)
            return;
        action = new QAction(this);
        action->setCheckable(true);
        action->setChecked(checked);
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
        if (!entry.action || entry.action->parent() != this)
            continue;
        entry.action->setText(canvasScenePrivateTip(entry.text));
        entry.action->setToolTip(canvasScenePrivateTip(entry.text));
        entry.action->setStatusTip(canvasScenePrivateTip(entry.statusTip));
    }
}

void CanvasScenePrivate::setTopologyVisible(bool visible)
{
    if (visible == m_topologyVisible)
        return;
    m_topologyVisible = visible;
    if (HalcyteActions::showTopologyErrors)
        HalcyteActions::showTopologyErrors->setEnabled(visible);
    updateFixtureLinkVisibility();
    invalidateScene();
}

void CanvasScenePrivate::setRootNodesVisible(bool visible)
{
    if (visible == m_rootNodesVisible)
        return;
    m_rootNodesVisible = visible;
    for (CanvasFixture* item : m_fixtureItems)
        if (item && item->isRootNode())
            item->setVisible(visible);
    if (LayerCache::exists())
        LayerCache::get()->setRootNodesVisible(visible);
    updateFixtureLinkVisibility();
    invalidateScene();
}

void CanvasScenePrivate::setTopologyErrorsVisible(bool visible)
{
    if (visible == m_topologyErrorsVisible)
        return;
    m_topologyErrorsVisible = visible;
    refreshTopologyErrors();
}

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

// ---- Status tips ------------------------------------------------------------

void CanvasScenePrivate::pushStatusTip(std::function<QString()> tip)
{
    m_statusTips.push_back(std::move(tip));
    sendStatusTip();
}

void CanvasScenePrivate::popStatusTip()
{
    if (!m_statusTips.empty())
        m_statusTips.pop_back();
    sendStatusTip();
}

QString CanvasScenePrivate::currentStatusTip() const
{
    return m_statusTips.empty() ? QString() : m_statusTips.back()();
}

void CanvasScenePrivate::sendStatusTip()
{
    if (m_statusTips.empty() || !m_mouseView)
        return;
    QStatusTipEvent tip(m_statusTips.back()());
    QCoreApplication::sendEvent(m_mouseView, &tip);
}

void CanvasScenePrivate::initialStatusTip()
{
    pushStatusTip([] { return canvasScenePrivateTip("Cmd+wheel to zoom, Space+drag to pan"); });
}

void CanvasScenePrivate::setMouseView(QWidget* view)
{
    if (view == m_mouseView)
        return;
    if (m_mouseView) {
        if (m_cursorSet)
            m_mouseView->unsetCursor();
        QStatusTipEvent clearTip{QString()};
        QCoreApplication::sendEvent(m_mouseView, &clearTip);
    }
    m_mouseView = view;
    if (!view)
        return;
    if (m_cursorSet)
        view->setCursor(m_cursor);
    sendStatusTip();
}

double CanvasScenePrivate::viewScale() const
{
    auto const* view = qobject_cast<QGraphicsView const*>(m_mouseView);
    // Before the mouse entered a view, the first view showing the scene.
    if (!view && !m_scene->views().isEmpty())
        view = m_scene->views().first();
    if (!view || view->transform().m11() == 0)
        return 1.0;
    return 1.0 / std::abs(view->transform().m11());
}

void CanvasScenePrivate::setCursor(QCursor const& cursor)
{
    m_cursor = cursor;
    m_cursorSet = true;
    if (m_mouseView)
        m_mouseView->setCursor(cursor);
}

void CanvasScenePrivate::unsetCursor()
{
    if (!m_cursorSet)
        return;
    m_cursor = QCursor();
    m_cursorSet = false;
    if (m_mouseView)
        m_mouseView->unsetCursor();
}
