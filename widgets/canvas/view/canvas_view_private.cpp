/*
 * Ties the canvas view to its scene, transform controller, navigator and temperature scale. The
 * controller holds zoom and centre; its signals arrive in updateZoom and updateScroll, which
 * change the view's transform and scroll position. A new scene brings back the zoom and centre
 * stored with the project, or a fit, and removing the scene stores them. The overlays are placed
 * by hand over the view, the navigator before the temperature scale, because the latter moves
 * aside for it. Controller, navigator and scene may each be absent, and the methods test for that.
 */
#include "canvas_view_private.h"

#include "canvas_navigator.h"
#include "canvas_temperature_scale.h"
#include "halcyte_canvas_navigator_scene.h"
#include "halcyte_canvas_view.h"

#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/canvas/scene/graphics_scene_enter_event.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>
#include <widgets/canvas/scene/view_auto_scroll_event.h>

#include <appengine/action_context.h>
#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/halcyte_state.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/project/gui_state.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QScrollBar>
#include <QState>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// These numbers travel as action data and as arguments to the scene, navigator and temperature
// scale, which compare them with constants of their own.
constexpr int canvasViewEdit = 0;
constexpr int canvasViewRearEdit = 1;
constexpr int canvasViewHeatMap = 5;
constexpr int canvasViewIvraDisplay = 6;

QString canvasViewText(char const* text)
{
    return QCoreApplication::translate("CanvasViewPrivate", text);
}

} // namespace

CanvasViewPrivate::CanvasViewPrivate(HalcyteAppEngine& engine, HalcyteCanvasView& view)
    : engine(engine)
    , view(view)
{
    // Qt needs the type registered to carry the enum in queued signal arguments.
    qRegisterMetaType<HalcyteCanvasTransformController::ZoomOperation>();
    createActions();
    ProcessorUiCore* const core = engine.processorUiCore.get();
    StateMachine* const machine = core ? core->stateMachine.get() : nullptr;
    if (machine && machine->ivraModeState) {
        // A child of the machine's own state, so it is entered and left together with it.
        ivraModeState = new QState(machine->ivraModeState);
        ivraModeState->setObjectName(QStringLiteral("canvasView"));
        connect(ivraModeState, &QState::entered, this, &CanvasViewPrivate::enteredIvraModeState);
        connect(ivraModeState, &QState::exited, this, &CanvasViewPrivate::exitedIvraModeState);
    }
    // If there is no layer cache yet, changes of the visible layers are not followed later either.
    if (LayerCache::exists())
        connect(LayerCache::get(), &LayerCache::visibleFixturesChanged, this,
                &CanvasViewPrivate::onVisibleLayersChanged);
}

CanvasViewPrivate::~CanvasViewPrivate()
{
    // The machine's state is the parent, not this object, so nothing else here would remove it
    // from the machine.
    delete ivraModeState.data();
    // The process-wide names must not outlive the actions.
    for (QAction** action : {&HalcyteActions::zoomToFit, &HalcyteActions::zoomToSelection,
                             &HalcyteActions::canvasEditMode, &HalcyteActions::canvasRearEditMode,
                             &HalcyteActions::canvasHeatMapMode})
        if (*action && (*action)->parent() == this)
            *action = nullptr;
    if (HalcyteActions::canvasDisplayModeActionGroup && HalcyteActions::canvasDisplayModeActionGroup->parent() == this)
        HalcyteActions::canvasDisplayModeActionGroup = nullptr;
    navigator.reset();
}

void CanvasViewPrivate::createActions()
{
    auto* const fit = new QAction(this);
    fit->setObjectName(QStringLiteral("zoomToFitButton"));
    fit->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/zoom_to_fit_22x22.png")}));
    fit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_F));
    fit->setEnabled(false);
    connect(fit, &QAction::triggered, this, &CanvasViewPrivate::zoomToFit);
    HalcyteActions::zoomToFit = fit;

    auto* const selection = new QAction(this);
    selection->setObjectName(QStringLiteral("zoomToSelectionButton"));
    selection->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/zoom_to_selection_22x22.png")}));
    selection->setEnabled(false);
    connect(selection, &QAction::triggered, this, &CanvasViewPrivate::zoomToSelection);
    HalcyteActions::zoomToSelection = selection;

    auto* const group = new QActionGroup(this);
    group->setExclusive(true);
    // The group's signal follows triggered, which setChecked does not emit. Checking the edit
    // action below therefore causes no mode change.
    connect(group, &QActionGroup::triggered, this, &CanvasViewPrivate::setCanvasDisplayMode);
    HalcyteActions::canvasDisplayModeActionGroup = group;
    auto makeMode = [this, group](char const* icon, Qt::Key key, int mode) {
        auto* const action = new QAction(this);
        action->setIcon(Gorvik::getDpiScaledIcon({QString::fromLatin1(icon)}));
        action->setShortcut(QKeySequence(key));
        action->setCheckable(true);
        action->setEnabled(false);
        // setCanvasDisplayMode reads the number back from here.
        action->setData(QVariant::fromValue(mode));
        action->setActionGroup(group);
        return action;
    };
    HalcyteActions::canvasEditMode = makeMode(":/icons/edit_mode_22x22.png", Qt::Key_F1, canvasViewEdit);
    HalcyteActions::canvasEditMode->setChecked(true);
    HalcyteActions::canvasRearEditMode = makeMode(":/icons/rear_edit_mode_22x22.png", Qt::Key_F2, canvasViewRearEdit);
    HalcyteActions::canvasHeatMapMode = makeMode(":/icons/heat_map_mode_22x22.png", Qt::Key_F6, canvasViewHeatMap);

    // The order has to match the corner texts in retranslate, which are paired with the actions by
    // index.
    Gorvik::Edges const corners[4] = {
        Gorvik::Edges(Gorvik::TopEdge) | Gorvik::LeftEdge, Gorvik::Edges(Gorvik::TopEdge) | Gorvik::RightEdge,
        Gorvik::Edges(Gorvik::LeftEdge) | Gorvik::BottomEdge, Gorvik::Edges(Gorvik::BottomEdge) | Gorvik::RightEdge};
    for (int i = 0; i < 4; ++i) {
        cornerActions[i] = new QAction(this);
        Gorvik::Edges const corner = corners[i];
        connect(cornerActions[i], &QAction::triggered, this, [this, corner] { setNavigatorCornerInternal(corner); });
    }
    // Comes last because the texts are written through the pointers set above.
    retranslate();
}

void CanvasViewPrivate::retranslate()
{
    struct Texts {
        QAction* action;
        char const* text;
        char const* tip;
    };
    Texts const texts[] = {
        {HalcyteActions::zoomToFit, QT_TRANSLATE_NOOP("CanvasViewPrivate", "Zoom To Fit"),
         QT_TRANSLATE_NOOP("CanvasViewPrivate", "Centre the canvas in the window")},
        {HalcyteActions::zoomToSelection, QT_TRANSLATE_NOOP("CanvasViewPrivate", "Zoom To Selection"),
         QT_TRANSLATE_NOOP("CanvasViewPrivate", "Centre the canvas on the selection")},
        {HalcyteActions::canvasEditMode, QT_TRANSLATE_NOOP("CanvasViewPrivate", "Edit"),
         QT_TRANSLATE_NOOP("CanvasViewPrivate", "Edit fixtures and groups")},
        {HalcyteActions::canvasRearEditMode, QT_TRANSLATE_NOOP("CanvasViewPrivate", "Rear Edit"),
         QT_TRANSLATE_NOOP("CanvasViewPrivate", "Edit fixtures and groups (rear view)")},
        {HalcyteActions::canvasHeatMapMode, QT_TRANSLATE_NOOP("CanvasViewPrivate", "Heat Map"),
         QT_TRANSLATE_NOOP("CanvasViewPrivate", "Show heat map")},
    };
    for (Texts const& entry : texts) {
        // The global pointers may by now name another view's actions, which are left alone.
        if (!entry.action || entry.action->parent() != this)
            continue;
        entry.action->setText(canvasViewText(entry.text));
        entry.action->setToolTip(canvasViewText(entry.text));
        entry.action->setStatusTip(canvasViewText(entry.tip));
    }
    char const* const corners[4] = {
        QT_TRANSLATE_NOOP("CanvasViewPrivate", "Top Left"), QT_TRANSLATE_NOOP("CanvasViewPrivate", "Top Right"),
        QT_TRANSLATE_NOOP("CanvasViewPrivate", "Bottom Left"), QT_TRANSLATE_NOOP("CanvasViewPrivate", "Bottom Right")};
    for (int i = 0; i < 4; ++i)
        cornerActions[i]->setText(canvasViewText(corners[i]));
    if (controller)
        controller->retranslate();
    if (navigator)
        navigator->retranslate();
}

// ---- Set-up -----------------------------------------------------------------

void CanvasViewPrivate::setTransformController(HalcyteCanvasTransformController* c)
{
    if (c == controller)
        return;
    // The former controller may live on. Its signals must no longer move this view, nor its
    // shortcuts work through it.
    if (controller) {
        for (QMetaObject::Connection& connection : m_controllerConnections)
            disconnect(connection);
        view.removeAction(controller->zoomInAction());
        view.removeAction(controller->zoomOutAction());
        view.removeAction(controller->zoomOneToOneAction());
    }
    controller = c;
    // No signal reports the level the controller already has, so it is applied here. With null the
    // view goes back to scale 1.
    updateTransform();
    if (c) {
        m_controllerConnections[0] =
            connect(c, qOverload<uint, HalcyteCanvasTransformController::ZoomOperation>(
                           &HalcyteCanvasTransformController::zoomLevelChanged),
                    this, &CanvasViewPrivate::updateZoom);
        m_controllerConnections[1] =
            connect(c, &HalcyteCanvasTransformController::centerChanged, this, &CanvasViewPrivate::updateScroll);
        m_controllerConnections[2] =
            connect(c->scrollDragAction(), &QAction::toggled, this, &CanvasViewPrivate::setScrollDragEnabled);
        view.addAction(c->zoomInAction());
        view.addAction(c->zoomOutAction());
        view.addAction(c->zoomOneToOneAction());
    }
    // toggled reports changes only, so the present state is taken over by hand. Without a
    // controller, panning is switched off.
    setScrollDragEnabled(c && c->scrollDragAction()->isChecked());
    if (navigator)
        navigator->setTransformController(c);
}

void CanvasViewPrivate::setCanvasScene(HalcyteCanvasScene* newScene)
{
    if (newScene) {
        view.QGraphicsView::setScene(newScene);
        if (controller)
            controller->setEnabled(true);
        scene = newScene;
        scene->setCanvasDisplayMode(displayMode);
        // Sets the pixel pitch first, since restoring zoom and centre relies on the base scale
        // derived from it.
        if (Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag))
            refreshCanvasProperties(*properties);
        // The viewport has not received its real size yet, and a fit or centre worked out now
        // would be for the wrong one. The flag marks the restore as still to be done.
        if (view.viewport()->testAttribute(Qt::WA_PendingResizeEvent))
            restorePending = true;
        else
            restoreGuiState();
        updateTransform();
        // With the pointer already over the view no enter event would follow, so the scene is sent
        // one with the present position.
        if (view.testAttribute(Qt::WA_UnderMouse)) {
            GraphicsSceneEnterEvent enter(&view, view.mapToScene(view.viewport()->mapFromGlobal(QCursor::pos())));
            QCoreApplication::sendEvent(scene, &enter);
        }
        view.setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        if (navigator) {
            ProcessorUiCore* const core = engine.processorUiCore.get();
            navigator->setScene(
                core ? dynamic_cast<HalcyteCanvasNavigatorScene*>(core->canvasNavigatorScene.get()) : nullptr);
            if (HalcyteActions::showMinimap)
                HalcyteActions::showMinimap->setEnabled(true);
        }
        // Drops the link to an earlier scene, which would otherwise go on refreshing the
        // navigator.
        disconnect(m_sceneRectConnection);
        m_sceneRectConnection = connect(scene, &QGraphicsScene::sceneRectChanged, this, [this] { refreshNavigator(); });
        return;
    }
    if (!scene)
        return;
    // Ends the hold on the shown centre, so that resizes during the teardown do not centre the
    // view again.
    shownCentre.reset();
    // The state is stored before the scene and the transform go, because both can scroll the view
    // and change the centre to be stored.
    commitGuiState();
    disconnect(m_sceneRectConnection);
    scene = nullptr;
    view.QGraphicsView::setScene(nullptr);
    view.resetTransform();
    view.setTransformationAnchor(QGraphicsView::NoAnchor);
    if (controller)
        controller->setEnabled(false);
    if (navigator) {
        navigator->setScene(nullptr);
        if (HalcyteActions::showMinimap) {
            HalcyteActions::showMinimap->setChecked(false);
            HalcyteActions::showMinimap->setEnabled(false);
        }
    }
}

void CanvasViewPrivate::setNavigator(std::unique_ptr<CanvasNavigator> newNavigator)
{
    if (newNavigator.get() == navigator.get())
        return;
    disconnect(m_minimapConnection);
    // Destroys the previous navigator together with its toggle action. The global action is read
    // only afterwards, when it names the one the new navigator made in its constructor.
    navigator = std::move(newNavigator);
    if (!navigator)
        return;
    if (HalcyteActions::showMinimap)
        m_minimapConnection =
            connect(HalcyteActions::showMinimap, &QAction::toggled, this, &CanvasViewPrivate::setNavigatorVisible);
    navigator->setAutoFillBackground(true);
    if (controller)
        navigator->setTransformController(controller);
    navigator->setCanvasDisplayMode(displayMode);
    navigator->corner = navigatorCorner;
    navigator->installEventFilter(&view);
    // The view becomes the Qt parent while the unique pointer stays the owner. The pointer
    // therefore has to be reset before the view deletes its children, or the navigator would be
    // deleted twice.
    navigator->setParent(&view);
    // setParent hides a widget, so the visibility has to be set after it.
    navigator->setVisible(HalcyteActions::showMinimap && HalcyteActions::showMinimap->isChecked());
}

void CanvasViewPrivate::setTemperatureScale(CanvasTemperatureScale* scale)
{
    if (scale == temperatureScale)
        return;
    // The scale passed in is taken over: the next call deletes it.
    delete temperatureScale;
    temperatureScale = scale;
    if (!scale)
        return;
    scale->setAutoFillBackground(true);
    scale->setParent(&view);
    scale->setCanvasDisplayMode(displayMode);
}

void CanvasViewPrivate::setNavigatorCornerInternal(Gorvik::Edges corner)
{
    if (corner == navigatorCorner)
        return;
    navigatorCorner = corner;
    if (navigator)
        navigator->corner = corner;
    // The navigator is placed first, and the temperature scale then makes room on the side where
    // it now sits.
    setNavigatorGeometry();
    setTemperatureScaleGeometry();
}

// ---- Transform and centre ---------------------------------------------------

void CanvasViewPrivate::updateTransform()
{
    // The zoom level is in percent. At level 150 and a pitch of 3 the base scale is 1/3 and the
    // result 0.5; in the rear view the horizontal factor becomes -0.5.
    double const s = controller ? controller->zoomLevel() * baseScale / 100.0 : 1.0;
    double const magnitude = controller ? s : 1.0;
    view.setTransform(QTransform::fromScale(mirrored ? -magnitude : magnitude, magnitude));
}

QPointF CanvasViewPrivate::viewCentre() const
{
    QWidget const* const port = view.viewport();
    return view.mapToScene(QPoint((port->width() - 1) / 2, (port->height() - 1) / 2));
}

void CanvasViewPrivate::updateZoom(uint, HalcyteCanvasTransformController::ZoomOperation operation)
{
    // A zoom ends the time in which keepShownView holds the first centre. Callers that want to
    // keep it set it again afterwards.
    shownCentre.reset();
    QGraphicsView::ViewportAnchor const anchor = view.transformationAnchor();
    // An offset zoom keeps the anchor in force, normally the point under the mouse. The other
    // operations zoom about the middle, and the old anchor comes back afterwards.
    if (operation != HalcyteCanvasTransformController::ZoomOffset)
        view.setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    updateTransform();
    view.setTransformationAnchor(anchor);
    // After a jump to one-to-one, the view moves to the scene position of the current action
    // context, if there is one.
    if (operation == HalcyteCanvasTransformController::ZoomOneToOne && controller)
        if (ActionManager* const actions = ActionManager::get())
            if (actions->currentContext.scenePosition)
                controller->setCenter(*actions->currentContext.scenePosition);
}

void CanvasViewPrivate::updateScroll(QPointF centre)
{
    // The view itself is reporting a scroll here; centring it again would start a loop.
    if (centringFromView)
        return;
    // Only a different centre ends the hold. keepShownView comes through here with the same one
    // and must not cancel itself.
    if (shownCentre && centre != *shownCentre)
        shownCentre.reset();
    centringFromController = true;
    view.centerOn(centre);
    centringFromController = false;
}

void CanvasViewPrivate::setScrollDragEnabled(bool enabled)
{
    QGraphicsView::DragMode const wanted = enabled ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag;
    if (view.dragMode() == wanted)
        return;
    view.setDragMode(wanted);
    // While panning, the mouse does not reach the scene.
    view.setInteractive(!enabled);
}

// Reads the project directly and not the cached pixelPitch. Without properties, or when they are
// not interpolated, lengths are used as they are.
double CanvasViewPrivate::projectPitch() const
{
    Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag);
    if (!properties || !properties->interpolated)
        return 1.0;
    return properties->pixelPitch;
}

void CanvasViewPrivate::refreshCanvasProperties(CanvasProperties const& properties)
{
    double const pitch = properties.interpolated ? properties.pixelPitch : 1.0;
    // With an equal pitch the transform is already right, and the view is left untouched.
    if (pitch == pixelPitch)
        return;
    pixelPitch = pitch;
    baseScale = 1.0 / pitch;
    // The view is rescaled about its middle and then gets its usual anchor back.
    QGraphicsView::ViewportAnchor const anchor = view.transformationAnchor();
    view.setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    updateTransform();
    view.setTransformationAnchor(anchor);
    // The centre was kept in units free of the pitch. A centre at 300 with pitch 3 was kept as
    // 100, and at pitch 4 it becomes 400, the same spot on the canvas. The transform has to be in
    // place by then.
    if (pendingCentre) {
        if (controller)
            controller->setCenter(*pendingCentre * pitch);
        pendingCentre.reset();
    }
}

void CanvasViewPrivate::onCanvasPixelPitchAboutToChange()
{
    // Must run while pixelPitch still holds the old value, which is the one the controller's
    // centre is measured in.
    if (controller && pixelPitch != 0)
        pendingCentre = controller->center() / pixelPitch;
}

// ---- Zooming to rectangles --------------------------------------------------

void CanvasViewPrivate::zoomToRect(QRectF const& rect, int margin)
{
    if (!controller)
        return;
    // The margin is in viewport pixels and taken off on both sides.
    double const availableWidth = view.viewport()->width() - 2.0 * margin;
    double const availableHeight = view.viewport()->height() - 2.0 * margin;
    double const pitch = projectPitch();
    // The rectangle comes in units free of the pitch and the controller's centre is in scene
    // units, hence the factor. The scale needs none, as updateTransform already divides by the
    // pitch.
    QPointF const centre = (rect.topLeft() + QPointF(rect.width() * 0.5, rect.height() * 0.5)) * pitch;
    // An empty rectangle would make the scale infinite: the closest zoom.
    if (!(rect.width() > 0) || !(rect.height() > 0)) {
        controller->setZoomLevel(controller->maximumZoom());
        controller->setCenter(centre);
        return;
    }
    // The tighter axis decides. In 1000 x 600 free pixels a 2000 x 1000 rectangle is relatively
    // wider, so the scale is 1000 / 2000 = 0.5.
    double const scale = availableWidth / availableHeight > rect.width() / rect.height()
                             ? availableHeight / rect.height()
                             : availableWidth / rect.width();
    // Levels set here are multiples of 3, rounded down so that the rectangle still fits: 0.5 gives
    // 16.67, then 16 * 3 = 48. The bounds keep the cast valid, also when the margins leave no
    // room, and 3e9 still fits into 32 unsigned bits.
    double const percent = std::max(0.0, std::min(scale * 100.0 / 3.0, 1e9));
    controller->setZoomLevel(static_cast<unsigned int>(percent) * 3);
    controller->setCenter(centre);
}

void CanvasViewPrivate::zoomToFit()
{
    zoomToRect(fitRect(), zoomMargin);
}

QRectF CanvasViewPrivate::fitRect() const
{
    Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag);
    QRectF rect;
    if (properties)
        rect = QRectF(QPointF(0, 0), QSizeF(properties->capacity.size));
    if (GeometryCache* const cache = GeometryCache::get()) {
        QRectF const fixtures = cache->fixturesRegion().boundingRect();
        // Fixtures beyond the canvas enlarge the rectangle. The cache measures in scene units,
        // which the base scale turns into canvas units: on a canvas 1920 wide, a fixture ending at
        // 2100 moves the right side to 2100.
        if (!fixtures.isEmpty())
            rect = rect | QRectF(fixtures.topLeft() * baseScale, fixtures.size() * baseScale);
    }
    return rect;
}

void CanvasViewPrivate::zoomToSelection()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    GeometryCache* const cache = GeometryCache::get();
    if (!selection || !cache)
        return;
    unsigned int const array = selection->selectedArrayId();
    QRectF rect;
    // For a selection of panels the fixtures in the selection are measured as well.
    if (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::PANEL_ARRAY_ID)
        rect = cache->fixturesBoundingRect(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), true);
    else if (array == Halcyte::GROUP_ARRAY_ID)
        rect = cache->groupsBoundingRect(selection->getSelection(Halcyte::GROUP_ARRAY_ID));
    else
        return;
    // Handled here because zoomToRect would answer an empty rectangle with the closest zoom.
    if (!(rect.width() > 0) || !(rect.height() > 0))
        return;
    zoomToRect(QRectF(rect.topLeft() * baseScale, rect.size() * baseScale), zoomMargin);
}

void CanvasViewPrivate::zoomToVisibleFixtures()
{
    GeometryCache* const cache = GeometryCache::get();
    if (!cache || !LayerCache::exists())
        return;
    QRectF const rect = cache->fixturesBoundingRect(LayerCache::get()->visibleFixtures, true);
    zoomToRect(QRectF(rect.topLeft() * baseScale, rect.size() * baseScale), zoomMargin);
}

// ---- GUI state --------------------------------------------------------------

void CanvasViewPrivate::restoreGuiState()
{
    Archive::ConstObjectPtr<GuiState> const state = Archive::get(Halcyte::guiStateTag);
    // A stored zoom of 0 counts as no stored view, and the canvas is fitted instead.
    if (!state || state->zoomLevel == 0 || !controller) {
        showFit();
        return;
    }
    // With an equal level the transform is applied directly, without relying on a change signal
    // from the controller. The centre below is treated the same way.
    if (state->zoomLevel == controller->zoomLevel())
        updateTransform();
    else
        controller->setZoomLevel(state->zoomLevel);
    // The scroll ranges follow the new transform before the centre is set.
    QCoreApplication::processEvents();
    QPointF const centre = state->viewCentre;
    if (centre == controller->center())
        updateScroll(centre);
    else
        controller->setCenter(centre);
    // See keepShownView.
    shownCentre = centre;
    // This view was restored and not fitted, so keepShownView must not fit it again when the
    // window shrinks.
    fittedSize.reset();
}

void CanvasViewPrivate::showFit()
{
    zoomToFit();
    // See keepShownView.
    if (controller) {
        // Set only after the fit, because the controller's signals pass through updateZoom and
        // updateScroll, which clear it.
        shownCentre = controller->center();
        // Kept in scene units, so that keepShownView can map it through the current transform.
        fittedSize = fitRect().size() * projectPitch();
    }
}

void CanvasViewPrivate::keepShownView()
{
    // A resized viewport keeps its left edge. Until the view is zoomed or
    // scrolled, it still shows the project as it was shown when its scene
    // came, fitted or as the project's view was left, and that centre stays
    // in the middle. The project is shown at the view's first size, and the
    // scroll bars that follow the new transform and the main window's first
    // layout resize it afterwards: without this, the same project was shown
    // differently by the first opening of a run (from the command line or
    // the start page alike) than by a later one, and on each connection.
    if (!shownCentre || !controller || !scene)
        return;
    // A fit that the viewport became too small for is made again at the
    // new size, so that the whole canvas stays in view.
    if (fittedSize) {
        // Only the size matters, so the rectangle may start at the origin. The bounding rectangle
        // also gives a positive width in the mirrored view.
        QRect const fitted = view.mapFromScene(QRectF(QPointF(), *fittedSize)).boundingRect();
        if (fitted.width() > view.viewport()->width() || fitted.height() > view.viewport()->height()) {
            showFit();
            return;
        }
    }
    QPointF const centre = *shownCentre;
    if (centre == controller->center())
        updateScroll(centre);
    else
        controller->setCenter(centre);
}

void CanvasViewPrivate::commitGuiState()
{
    if (!controller)
        return;
    try {
        Archive::ConstObjectPtr<GuiState> const stored = Archive::get(Halcyte::guiStateTag);
        if (!stored)
            return;
        // The controller's centre follows every scroll of the view; unlike
        // the pixel at the middle it does not round off on each round trip.
        QPointF const centre = controller->center();
        bool const zoomChanged = stored->zoomLevel != controller->zoomLevel();
        bool const centreChanged = !(stored->viewCentre == centre);
        // Without a difference no edit is opened, so closing an untouched view leaves the project
        // alone.
        if (!zoomChanged && !centreChanged)
            return;
        Archive::EditContext context(false, Archive::CurrentDatabase);
        Archive::ObjectPtr<GuiState> const state(Archive::getMod(Halcyte::guiStateTag));
        if (zoomChanged)
            state->zoomLevel = static_cast<quint16>(controller->zoomLevel());
        if (centreChanged)
            state->viewCentre = centre;
        context.commit();
    } catch (Archive::archive_exception const&) {
        // The state is simply not stored.
    }
}

// ---- Display mode -----------------------------------------------------------

void CanvasViewPrivate::setCanvasDisplayMode(QAction* action)
{
    bool ok = false;
    // No action, or one whose data is not a number, means the edit mode.
    int mode = action ? action->data().toInt(&ok) : 0;
    if (!ok)
        mode = canvasViewEdit;
    setDisplayMode(mode);
}

void CanvasViewPrivate::setDisplayMode(int mode)
{
    if (mode == displayMode)
        return;
    displayMode = mode;
    bool const rear = mode == canvasViewRearEdit;
    // Only going into or out of the rear view changes the transform; changing between edit and
    // heat map does not. The flag is set before updateTransform, which reads it.
    if (rear != mirrored) {
        mirrored = rear;
        // Flips about the middle, so the same part of the canvas stays in view. Afterwards the
        // anchor is the one setCanvasScene chose for having a scene or not.
        view.setTransformationAnchor(QGraphicsView::AnchorViewCenter);
        updateTransform();
        view.setTransformationAnchor(scene ? QGraphicsView::AnchorUnderMouse : QGraphicsView::NoAnchor);
    }
    if (scene)
        scene->setCanvasDisplayMode(mode);
    if (navigator)
        navigator->setCanvasDisplayMode(mode);
    if (temperatureScale)
        temperatureScale->setCanvasDisplayMode(mode);
}

// ---- Overlays ---------------------------------------------------------------

void CanvasViewPrivate::refreshNavigator()
{
    if (!navigator)
        return;
    QWidget const* const port = view.viewport();
    // The two opposite viewport corners are mapped to the scene, which gives the frame the map
    // draws for the visible part.
    navigator->setVisibleSceneRect(
        QRectF(view.mapToScene(QPoint(0, 0)), view.mapToScene(QPoint(port->width(), port->height()))));
}

void CanvasViewPrivate::setNavigatorGeometry()
{
    if (!navigator)
        return;
    int const w = view.width();
    int const h = view.height();
    int const sw = view.verticalScrollBar()->isVisible() ? view.verticalScrollBar()->width() : 0;
    int const sh = view.horizontalScrollBar()->isVisible() ? view.horizontalScrollBar()->height() : 0;
    // The room has to be passed on first, because the size hint read next depends on it. Visible
    // scroll bars are left out of it.
    navigator->onCanvasViewportChanged(QSize(w - sw, h - sh));
    QSize const hint = navigator->sizeHint();
    navigator->resize(hint);
    // In a 1000 x 700 view with a vertical bar of 16, a 200 x 142 navigator at the bottom right
    // goes to x 784 and y 558. Left and top corners start at 0.
    int const x = (navigatorCorner & Gorvik::RightEdge) ? w - hint.width() - sw : 0;
    int const y = (navigatorCorner & Gorvik::BottomEdge) ? h - hint.height() - sh : 0;
    navigator->move(x, y);
    refreshNavigator();
}

void CanvasViewPrivate::setNavigatorVisible(bool visible)
{
    if (navigator) {
        // Placed before it is shown, so it does not appear at an old position. The temperature
        // scale follows last, as its place depends on whether the navigator is visible.
        setNavigatorGeometry();
        navigator->setVisible(visible);
    }
    setTemperatureScaleGeometry();
}

void CanvasViewPrivate::setTemperatureScaleGeometry()
{
    if (!temperatureScale)
        return;
    QSize const hint = temperatureScale->sizeHint();
    temperatureScale->resize(hint);
    int const w = view.width();
    int const h = view.height();
    int const sw = view.verticalScrollBar()->isVisible() ? view.verticalScrollBar()->width() : 0;
    int const x = w - sw - hint.width();
    int y = (h - hint.height()) / 2;
    // Half the navigator's height centres the scale in the space left over. In a view 700 high, a
    // scale of 300 starts at 200; a navigator of 142 below it moves that to 129, which leaves 129
    // free on both sides. isVisibleTo also counts a navigator whose view is not on screen yet.
    if (navigator && navigator->isVisibleTo(&view) && (navigatorCorner & Gorvik::RightEdge)) {
        int const shift = navigator->sizeHint().height() / 2;
        y += (navigatorCorner & Gorvik::BottomEdge) ? -shift : shift;
    }
    temperatureScale->move(x, y);
}

void CanvasViewPrivate::setTemperatureScaleVisible(bool visible)
{
    if (temperatureScale)
        temperatureScale->setVisible(visible);
}

// ---- Timers -----------------------------------------------------------------

bool CanvasViewPrivate::shouldAutoScroll(QPoint const& position) const
{
    // The scene can veto scrolling for a position.
    if (scene && !scene->shouldAutoScroll(view.mapToScene(position)))
        return false;
    QWidget const* const port = view.viewport();
    int const m = autoScrollMargin;
    // With a margin of 10 and a viewport 800 wide, x below 10 or from 789 on counts as the border.
    // doAutoScroll uses the same limits and has to agree.
    return position.x() < m || position.x() >= port->width() - 1 - m || position.y() < m ||
           position.y() >= port->height() - 1 - m;
}

void CanvasViewPrivate::startAutoScroll()
{
    // -1 stands for no timer, so repeated calls do not start a second one. The ticks arrive at the
    // view, which the timer belongs to.
    if (autoScrollTimer == -1)
        autoScrollTimer = view.startTimer(50, Qt::CoarseTimer);
}

void CanvasViewPrivate::stopAutoScroll()
{
    if (autoScrollTimer != -1) {
        view.killTimer(autoScrollTimer);
        autoScrollTimer = -1;
    }
}

void CanvasViewPrivate::doAutoScroll()
{
    QWidget const* const port = view.viewport();
    QPoint const c = dragPosition;
    QScrollBar* const horizontal = view.horizontalScrollBar();
    QScrollBar* const vertical = view.verticalScrollBar();
    int const h = horizontal->value();
    int const v = vertical->value();
    int const m = autoScrollMargin;
    if (c.x() < m)
        horizontal->setValue(h - m);
    else if (c.x() >= port->width() - 1 - m)
        horizontal->setValue(h + m);
    if (c.y() < m)
        vertical->setValue(v - m);
    else if (c.y() >= port->height() - 1 - m)
        vertical->setValue(v + m);
    // The scroll bars clamp at their ends, so the distance really moved is read back. If neither
    // moved, the timer has nothing left to do and stops.
    int const dx = horizontal->value() - h;
    int const dy = vertical->value() - v;
    if (dx == 0 && dy == 0) {
        stopAutoScroll();
        return;
    }
    if (scene) {
        // The difference of two mapped points removes the scroll offset and leaves the scale: at
        // scale 0.5, 10 pixels are 20 scene units, and in the mirrored view -20.
        ViewAutoScrollEvent scroll(view.mapToScene(QPoint(dx, dy)) - view.mapToScene(QPoint(0, 0)));
        QCoreApplication::sendEvent(scene, &scroll);
    }
}

void CanvasViewPrivate::doWheelZoom()
{
    // Makes the timer fire once per burst of wheel movement, whose sum is in wheelDelta.
    if (wheelTimer != -1) {
        view.killTimer(wheelTimer);
        wheelTimer = -1;
    }
    // The step doubles with each notch: less than one gives 3 levels, one gives 6 and two give 12.
    // The cap on the notches bounds the growth.
    int const notches = std::min(std::abs(wheelDelta) / 120, maximumWheelNotches);
    int const steps = static_cast<int>(std::ldexp(3.0, notches));
    if (controller)
        controller->offsetZoomLevel(wheelDelta < 0 ? -steps : steps);
    wheelDelta = 0;
}

// ---- Colour adjustment mode -------------------------------------------------

void CanvasViewPrivate::setDisplayModeActionsEnabled(bool enabled)
{
    for (QAction* action :
         {HalcyteActions::canvasEditMode, HalcyteActions::canvasRearEditMode, HalcyteActions::canvasHeatMapMode})
        if (action)
            action->setEnabled(enabled);
}

void CanvasViewPrivate::enteredIvraModeState()
{
    setDisplayModeActionsEnabled(false);
    if (HalcyteActions::showMinimap)
        HalcyteActions::showMinimap->setEnabled(false);
    if (navigator) {
        setNavigatorGeometry();
        navigator->hide();
    }
    setTemperatureScaleGeometry();
    // This mode differs from the heat map number, so the temperature scale hides.
    if (temperatureScale)
        temperatureScale->setCanvasDisplayMode(canvasViewIvraDisplay);
    if (controller)
        controller->setEnabled(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ivraModeActive = true;
    // Zoom and centre are saved before zoomToVisibleFixtures replaces them; exitedIvraModeState
    // puts them back.
    savedZoomLevel = controller ? controller->zoomLevel() : 100;
    savedCentre = viewCentre();
    zoomToVisibleFixtures();
}

void CanvasViewPrivate::exitedIvraModeState()
{
    setDisplayModeActionsEnabled(true);
    if (HalcyteActions::showMinimap)
        HalcyteActions::showMinimap->setEnabled(true);
    if (navigator) {
        setNavigatorGeometry();
        navigator->setVisible(HalcyteActions::showMinimap && HalcyteActions::showMinimap->isChecked());
    }
    setTemperatureScaleGeometry();
    if (temperatureScale)
        temperatureScale->setCanvasDisplayMode(displayMode);
    if (controller)
        controller->setEnabled(true);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Cleared before the view is restored, so that a later layer change does not zoom away from
    // it.
    ivraModeActive = false;
    if (controller)
        controller->setZoomLevel(savedZoomLevel);
    // The centre comes after the zoom, because changing the zoom also moves what is in view.
    view.centerOn(savedCentre);
}

void CanvasViewPrivate::onVisibleLayersChanged()
{
    // Outside this mode the user's zoom is left alone when layers are shown or hidden.
    if (ivraModeActive)
        zoomToVisibleFixtures();
}
