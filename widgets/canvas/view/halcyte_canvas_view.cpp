/*
 * Turns the widget events of the canvas view into zooming, scrolling, dragging and scene events,
 * with its state kept in m_d. Ctrl and wheel only adds to a sum that a timer tick applies; other
 * wheel turns go to the scene first and scroll the view if nothing there takes them. Each scroll
 * passes through scrollContentsBy, which reports the new centre to the transform controller, and
 * flags in m_d keep the two from answering each other endlessly.
 */
#include "halcyte_canvas_view.h"

#include "canvas_navigator.h"
#include "canvas_temperature_scale.h"
#include "canvas_view_private.h"
#include "halcyte_canvas_transform_controller.h"

#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/graphics_scene_enter_event.h>
#include <widgets/canvas/scene/graphics_scene_leave_event.h>
#include <widgets/canvas/scene/halcyte_canvas_scene.h>

#include <appengine/halcyte_actions.h>
#include <models/panels/panel_model.h>
#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gorvik_widgets/input/wheel_delta.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

HalcyteCanvasView::HalcyteCanvasView(HalcyteAppEngine& engine, QWidget* parent)
    : TranslatableWidget<QGraphicsView>(parent)
    , m_d(std::make_unique<CanvasViewPrivate>(engine, *this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    // The view does not restore the painter between items, so an item painted here must put back
    // the state it changes.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    // The scroll bars would otherwise inherit a cursor set on the view.
    horizontalScrollBar()->setCursor(Qt::ArrowCursor);
    verticalScrollBar()->setCursor(Qt::ArrowCursor);
    if (HalcyteActions::snapActiveArea)
        addAction(HalcyteActions::snapActiveArea);
    // A new transform does not move the view by itself; the code that sets it has to place the
    // view as well.
    setTransformationAnchor(QGraphicsView::NoAnchor);
}

HalcyteCanvasView::~HalcyteCanvasView()
{
    // Auto scroll is stopped and the scene detached while m_d is still there, because detaching
    // can run handlers of this class that use it. During the reset m_d already reads as null,
    // which the checks in event and eventFilter allow for.
    m_d->stopAutoScroll();
    if (m_d->scene)
        setScene(nullptr);
    m_d.reset();
}

void HalcyteCanvasView::setCanvasScene(CanvasScene* scene)
{
    // A scene of another type casts to null and is passed on as no scene.
    m_d->setCanvasScene(dynamic_cast<HalcyteCanvasScene*>(scene));
}

void HalcyteCanvasView::setNavigator(std::unique_ptr<QWidget> navigator)
{
    std::unique_ptr<CanvasNavigator> typed;
    // Ownership moves to typed if the cast succeeds. A widget of another type stays with the
    // parameter, is deleted on return, and the view is given no navigator.
    if (auto* const plain = dynamic_cast<CanvasNavigator*>(navigator.get())) {
        navigator.release();
        typed.reset(plain);
    }
    m_d->setNavigator(std::move(typed));
}

void HalcyteCanvasView::setTemperatureScale(QWidget* scale)
{
    m_d->setTemperatureScale(dynamic_cast<CanvasTemperatureScale*>(scale));
    // Also called from setPlatformConfiguration, so the scale and the panel table may arrive in
    // either order.
    connectTemperatureScale();
}

void HalcyteCanvasView::connectTemperatureScale()
{
    CanvasTemperatureScale* const scale = m_d->temperatureScale;
    if (!scale)
        return;
    QPointer<PanelModel> const panels = qobject_cast<PanelModel*>(m_d->heatMapPanels.data());
    if (!panels) {
        scale->setPanelModel(nullptr, {});
        return;
    }
    // The callback can outlive the table, so it holds a guarded pointer and falls back to 0 to 70.
    // The range is refreshed before both ends are read, which keeps them from the same state of
    // the table.
    scale->setPanelModel(panels, [panels] {
        if (!panels)
            return std::make_pair(0.0, 70.0);
        panels->cacheTemperatureRange();
        return std::make_pair(panels->minimumTemperature(), panels->maximumTemperature());
    });
    scale->updateLabels();
}

void HalcyteCanvasView::setTransformController(CanvasTransformController* controller)
{
    m_d->setTransformController(dynamic_cast<HalcyteCanvasTransformController*>(controller));
}

void HalcyteCanvasView::setCornerWidget(QWidget* widget)
{
    QAbstractScrollArea::setCornerWidget(widget);
}

void HalcyteCanvasView::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (HalcyteActions::canvasHeatMapMode)
        HalcyteActions::canvasHeatMapMode->setVisible(configuration && !configuration->isOffline());
    // The heat map reads the temperatures of the configuration's panel
    // table; the guard lets a fixture painted after the table went find none.
    PanelModel* const panels = configuration ? configuration->panelModel() : nullptr;
    // Must be stored before connectTemperatureScale, which reads the table from here.
    m_d->heatMapPanels = panels;
    connectTemperatureScale();
    if (!panels) {
        // The lookup is set on the class and not on one view, so without a table it is cleared for
        // the fixtures of every view.
        CanvasFixture::setTemperatureLookup({});
        return;
    }
    // Returns the temperature as constructed if the table is gone, has no row for the address or
    // holds no value there; valid is set only once a reading has been found.
    CanvasFixture::setTemperatureLookup([model = QPointer<PanelModel>(panels)](NodeAddress address) {
        CanvasFixture::Temperature temperature;
        if (!model)
            return temperature;
        QModelIndex const index = model->nodeAddressToIndex(address, PanelModel::TemperatureColumn);
        QVariant const value = index.isValid() ? model->data(index, Qt::EditRole) : QVariant();
        if (!value.isValid())
            return temperature;
        model->cacheTemperatureRange();
        temperature.valid = true;
        temperature.value = value.toDouble();
        temperature.minimum = model->minimumTemperature();
        temperature.maximum = model->maximumTemperature();
        return temperature;
    });
}

void HalcyteCanvasView::onProjectOpened()
{
    if (m_d->navigator)
        m_d->navigator->onProjectOpened();
}

void HalcyteCanvasView::onCanvasPixelPitchAboutToChange()
{
    m_d->onCanvasPixelPitchAboutToChange();
}

void HalcyteCanvasView::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<CanvasProperties> const properties{signal.newObject};
    // A change that leaves no new object keeps the view and navigator as they are.
    if (!properties)
        return;
    m_d->refreshCanvasProperties(*properties);
    if (m_d->navigator)
        m_d->navigator->setCanvasSize(properties->capacity.size);
}

void HalcyteCanvasView::zoomTo(QRectF const& sceneRect)
{
    // Converts from scene units to the base scale: at a base scale of 2, a rectangle at 10, 20
    // sized 30 x 40 becomes one at 20, 40 sized 60 x 80.
    double const s = m_d->baseScale;
    m_d->zoomToRect(QRectF(sceneRect.topLeft() * s, sceneRect.size() * s), CanvasViewPrivate::zoomMargin);
}

HalcyteCanvasScene* HalcyteCanvasView::canvasScene() const
{
    return m_d->scene;
}

CanvasNavigator* HalcyteCanvasView::navigator() const
{
    return m_d->navigator.get();
}

CanvasTemperatureScale* HalcyteCanvasView::temperatureScale() const
{
    return m_d->temperatureScale;
}

HalcyteCanvasTransformController* HalcyteCanvasView::transformController() const
{
    return m_d->controller;
}

int HalcyteCanvasView::canvasDisplayMode() const
{
    return m_d->displayMode;
}

int HalcyteCanvasView::wheelTimerId() const
{
    return m_d->wheelTimer;
}

int HalcyteCanvasView::autoScrollTimerId() const
{
    return m_d->autoScrollTimer;
}

QAction* HalcyteCanvasView::navigatorCornerAction(int index) const
{
    return index >= 0 && index < 4 ? m_d->cornerActions[index] : nullptr;
}

QSize HalcyteCanvasView::minimumSizeHint() const
{
    // isVisibleTo asks whether the navigator would show along with this view, so the hint is
    // already right before the view is first shown. The scroll bars' thickness is added to leave
    // the navigator its full minimum.
    if (m_d->navigator && m_d->navigator->isVisibleTo(this))
        return m_d->navigator->minimumSizeHint() +
               QSize(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
    return QSize(-1, -1);
}

void HalcyteCanvasView::retranslate()
{
    if (m_d)
        m_d->retranslate();
}

// ---- Events -----------------------------------------------------------------

bool HalcyteCanvasView::event(QEvent* event)
{
    // The navigator asked for a new size.
    if (event->type() == QEvent::LayoutRequest && m_d && m_d->navigator)
        m_d->setNavigatorGeometry();
    return TranslatableWidget<QGraphicsView>::event(event);
}

bool HalcyteCanvasView::eventFilter(QObject* object, QEvent* event)
{
    if (m_d && m_d->navigator && object == m_d->navigator.get() && event->type() == QEvent::ContextMenu) {
        // The menu does not own the actions added to it, so they survive when it goes out of
        // scope.
        QMenu menu;
        for (QAction* action : m_d->cornerActions)
            menu.addAction(action);
        menu.addSeparator();
        if (HalcyteActions::showMinimap)
            menu.addAction(HalcyteActions::showMinimap);
        menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        event->accept();
        // Returning true keeps the navigator from handling the same request again.
        return true;
    }
    return TranslatableWidget<QGraphicsView>::eventFilter(object, event);
}

void HalcyteCanvasView::timerEvent(QTimerEvent* event)
{
    // An id of -1 means that no such timer is running. Ticks that belong to neither timer go to
    // the base class.
    if (event->timerId() == m_d->autoScrollTimer && m_d->autoScrollTimer != -1) {
        m_d->doAutoScroll();
        return;
    }
    if (event->timerId() == m_d->wheelTimer && m_d->wheelTimer != -1) {
        m_d->doWheelZoom();
        return;
    }
    TranslatableWidget<QGraphicsView>::timerEvent(event);
}

void HalcyteCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    // The scene sees the release before auto scroll stops.
    TranslatableWidget<QGraphicsView>::mouseReleaseEvent(event);
    m_d->stopAutoScroll();
}

void HalcyteCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    // An equality test, not a bit test: a second button held along with the left one rules out
    // auto scroll.
    if (event->buttons() == Qt::LeftButton && dragMode() == QGraphicsView::NoDrag && !m_d->ivraModeActive) {
        QPoint const p = event->localPos().toPoint();
        m_d->dragPosition = p;
        if (m_d->shouldAutoScroll(p))
            m_d->startAutoScroll();
    }
    TranslatableWidget<QGraphicsView>::mouseMoveEvent(event);
}

void HalcyteCanvasView::wheelEvent(QWheelEvent* event)
{
    if (event->buttons() & Qt::MiddleButton) {
        event->ignore();
        return;
    }
    auto const [delta, orientation] = Gorvik::getWheelDeltaVec(*event);
    if (event->modifiers() & Qt::ControlModifier) {
        // The first turn starts the timer and clears the sum; those that follow while it runs add
        // to it. Three notches of 120 between ticks thus make one zoom of 360 instead of three.
        if (m_d->wheelTimer == -1) {
            m_d->wheelTimer = startTimer(20, Qt::CoarseTimer);
            m_d->wheelDelta = 0;
        }
        // Summed within the bound of the largest zoom step, so that a burst
        // cannot overflow.
        constexpr long long bound = 120LL * CanvasViewPrivate::maximumWheelNotches;
        m_d->wheelDelta = int(std::clamp(static_cast<long long>(m_d->wheelDelta) + delta, -bound, bound));
        event->accept();
        return;
    }
    if (QGraphicsScene* const shown = scene()) {
        QGraphicsSceneWheelEvent sceneEvent(QEvent::GraphicsSceneWheel);
        sceneEvent.setWidget(viewport());
        sceneEvent.setScenePos(mapToScene(event->position().toPoint()));
        sceneEvent.setScreenPos(event->globalPosition().toPoint());
        sceneEvent.setButtons(event->buttons());
        sceneEvent.setModifiers(event->modifiers());
        sceneEvent.setDelta(delta);
        sceneEvent.setOrientation(orientation);
        // If no item takes the event, the flag stays as set here, so it has to start as false for
        // the scrolling below to be reached.
        sceneEvent.setAccepted(false);
        QCoreApplication::sendEvent(shown, &sceneEvent);
        event->setAccepted(sceneEvent.isAccepted());
        if (sceneEvent.isAccepted())
            return;
    }
    Qt::KeyboardModifiers const modifiers = event->modifiers();
    bool const shift = modifiers & Qt::ShiftModifier;
    // Shift makes any wheel scroll sideways. A horizontal turn does so too unless Alt is held, in
    // which case it scrolls vertically. With Shift, a delta of 120 becomes (120, 0).
    bool const horizontal =
        shift || (orientation == Qt::Horizontal && !shift && !(modifiers & Qt::AltModifier));
    // Shift and Alt have done their work in choosing the direction and are removed; a scroll bar
    // would take Shift as a request to move by pages.
    QWheelEvent scroll(event->position(), QPointF(QCursor::pos()), QPoint(),
                       horizontal ? QPoint(delta, 0) : QPoint(0, delta), event->buttons(),
                       modifiers & ~(Qt::ShiftModifier | Qt::AltModifier), Qt::NoScrollPhase, false);
    // Goes past QGraphicsView's own handler, which would send the turn to the scene a second time.
    QAbstractScrollArea::wheelEvent(&scroll);
    event->setAccepted(scroll.isAccepted());
}

void HalcyteCanvasView::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    if (event->key() == Qt::Key_Space && !m_d->ivraModeActive) {
        HalcyteCanvasTransformController* const controller = m_d->controller;
        // Repeats of a held key are swallowed without effect, and a pressed mouse button keeps
        // drag scrolling from starting in the middle of another gesture.
        if (!event->isAutoRepeat() && QGuiApplication::mouseButtons() == Qt::NoButton && controller)
            controller->scrollDragAction()->setChecked(true);
        event->accept();
        return;
    }
    TranslatableWidget<QGraphicsView>::keyPressEvent(event);
}

void HalcyteCanvasView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // A repeating key also produces release events, which must not end the drag while the key
        // is still down.
        if (!event->isAutoRepeat() && dragMode() != QGraphicsView::NoDrag && m_d->controller)
            m_d->controller->scrollDragAction()->setChecked(false);
        event->accept();
        return;
    }
    TranslatableWidget<QGraphicsView>::keyReleaseEvent(event);
}

void HalcyteCanvasView::enterEvent(QEvent* event)
{
    if (m_d->scene) {
        // The event carries no scene position, so it is taken from the cursor, through the
        // viewport's coordinates.
        GraphicsSceneEnterEvent enter(this, mapToScene(viewport()->mapFromGlobal(QCursor::pos())));
        QCoreApplication::sendEvent(m_d->scene, &enter);
    }
    QWidget::enterEvent(event);
}

void HalcyteCanvasView::leaveEvent(QEvent* event)
{
    if (m_d->scene) {
        GraphicsSceneLeaveEvent leave(this);
        QCoreApplication::sendEvent(m_d->scene, &leave);
    }
    QWidget::leaveEvent(event);
}

void HalcyteCanvasView::paintEvent(QPaintEvent* event)
{
    TranslatableWidget<QGraphicsView>::paintEvent(event);
}

void HalcyteCanvasView::resizeEvent(QResizeEvent* event)
{
    // Marks scrolls caused by the resize itself, so that scrollContentsBy leaves shownCentre alone
    // during the base call.
    m_d->resizing = true;
    TranslatableWidget<QGraphicsView>::resizeEvent(event);
    m_d->resizing = false;
    m_d->keepShownView();
    if (m_d->restorePending) {
        // Cleared before the call, so a resize set off by the restoring does not start it again.
        m_d->restorePending = false;
        m_d->restoreGuiState();
    }
    // Fitting the fixtures comes after the other adjustments and so has the last word on what is
    // shown. The overlays are placed once the view has settled.
    if (m_d->ivraModeActive)
        m_d->zoomToVisibleFixtures();
    m_d->setNavigatorGeometry();
    m_d->setTemperatureScaleGeometry();
}

void HalcyteCanvasView::scrollContentsBy(int dx, int dy)
{
    TranslatableWidget<QGraphicsView>::scrollContentsBy(dx, dy);
    m_d->setNavigatorGeometry();
    m_d->setTemperatureScaleGeometry();
    // A scroll that the controller's own centre caused is not reported back to it.
    if (m_d->centringFromController || !m_d->controller)
        return;
    // A scroll outside a resize replaces the remembered centre.
    if (!m_d->resizing)
        m_d->shownCentre.reset();
    // setCenter emits centerChanged before it returns, so the flag is up while the slots run and
    // shows them that the view has already moved.
    m_d->centringFromView = true;
    m_d->controller->setCenter(m_d->viewCentre());
    m_d->centringFromView = false;
}
