/*
 * Shows the navigator scene stretched over the widget and works out how large the map should be.
 * Changes of canvas size, room or project go through refreshScaling, which renews the scale limits
 * and bounds the current scale; sizeHint then turns scale and aspect into pixels. Presses, moves
 * and the wheel are mapped back to scene points and handed to the transform controller, so nothing
 * scrolls here. The view owns neither the controller nor the scene.
 */
#include "canvas_navigator_view.h"

#include "halcyte_canvas_navigator_scene.h"
#include "halcyte_canvas_transform_controller.h"

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_widgets/input/wheel_delta.h>

#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Has to stay equal to the rear edit number in canvas_view_private.cpp, where the modes passed in
// here come from.
constexpr int navigatorViewRearEdit = 1;

} // namespace

CanvasNavigatorView::CanvasNavigatorView(QWidget* parent)
    : QGraphicsView(parent)
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The painter is no longer saved around each item, so items in this scene must undo the
    // painter changes they make.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    // The whole scene is always fitted. A scroll bar that came and went would change the viewport
    // and set off another resize and fit.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

CanvasNavigatorView::~CanvasNavigatorView() = default;

void CanvasNavigatorView::setTransformController(HalcyteCanvasTransformController* controller)
{
    m_controller = controller;
}

bool CanvasNavigatorView::hasUsableSizes() const
{
    // Looks at the canvas alone; sizeHint tests the height of the room itself.
    return m_canvasSize.width() > 0 && m_canvasSize.height() > 0;
}

int CanvasNavigatorView::heightForWidth(int width) const
{
    if (!hasUsableSizes())
        return minimumSide;
    // The product is formed in 64 bits, since width times canvas height can exceed an int. A width
    // of 192 on a 1920 x 1080 canvas gives 108.
    return std::max(static_cast<int>(static_cast<long long>(width) * m_canvasSize.height() / m_canvasSize.width()),
                    minimumSide);
}

int CanvasNavigatorView::widthForHeight(int height) const
{
    if (!hasUsableSizes())
        return minimumSide;
    return static_cast<int>(static_cast<long long>(height) * m_canvasSize.width() / m_canvasSize.height());
}

QSize CanvasNavigatorView::minimumSizeHint() const
{
    if (!hasUsableSizes())
        return QSize(minimumSide, minimumSide);
    int const cw = m_canvasSize.width();
    int const ch = m_canvasSize.height();
    // The shorter side gets the minimum and the longer one follows the aspect: 1920 x 1080 gives
    // 85 x 48.
    if (cw > ch)
        return QSize(static_cast<int>(static_cast<long long>(cw) * minimumSide / ch), minimumSide);
    return QSize(minimumSide, heightForWidth(minimumSide));
}

QSize CanvasNavigatorView::sizeHint() const
{
    // Without a canvas or room (or with empty ones) the rules would divide by 0.
    if (!hasUsableSizes() || m_viewportSize.height() <= 0)
        return QSize(minimumSide, minimumSide);
    int const cw = m_canvasSize.width();
    int const ch = m_canvasSize.height();
    // A canvas that is not taller than wide may take up to 60 percent of the room's width. With
    // 1920 x 1080 at scale 10 in a room 1200 wide, the limit is 720 and the map is 192 x 108.
    double const limit = ch > cw ? ch / m_minimumScale : m_viewportSize.width() * 0.6;
    double const wanted = std::max(std::min(limit, cw / m_scale), double(minimumSide));
    int const w = static_cast<int>(wanted);
    return QSize(w, heightForWidth(w));
}

double CanvasNavigatorView::boundedScale(double scale) const
{
    // The lower limit is applied last and so wins if it is above the upper one, which happens when
    // the canvas is very tall for the room.
    if (scale < 0)
        scale = m_maximumScale;
    if (scale > m_maximumScale)
        scale = m_maximumScale;
    if (scale <= m_minimumScale)
        scale = m_minimumScale;
    return scale;
}

void CanvasNavigatorView::refreshScaling()
{
    int const cw = m_canvasSize.width();
    int const ch = m_canvasSize.height();
    int const vh = m_viewportSize.height();
    if (cw <= 0 || ch <= 0 || vh <= 0) {
        // The 48-pixel map at the largest scale the canvas allows.
        m_maximumScale = cw > 0 && ch > 0 ? double(std::min(cw, ch) / (2 * minimumSide)) : 10.0;
        m_minimumScale = std::min(m_minimumScale, m_maximumScale);
        if (m_scale != m_maximumScale) {
            m_scale = m_maximumScale;
            updateGeometry();
        }
    } else {
        // The division is between integers: for 1920 x 1080 it is 1080 / 96 = 11. The lower limit
        // is the scale at which the map fills the room's height, but at least a quarter of the
        // upper one: with a height of 800 that is the larger of 1.35 and 2.75.
        m_maximumScale = double(std::min(cw, ch) / (2 * minimumSide));
        m_minimumScale = std::max(double(ch) / vh, 0.25 * m_maximumScale);
        double const scale = boundedScale(m_scale);
        if (scale != m_scale) {
            m_scale = scale;
            updateGeometry();
        }
    }
    updateGeometry();
    update();
}

void CanvasNavigatorView::setScale(double scale)
{
    double const bounded = boundedScale(scale);
    if (bounded == m_scale)
        return;
    m_scale = bounded;
    updateGeometry();
}

void CanvasNavigatorView::setCanvasSize(QSize const& size)
{
    if (size == m_canvasSize)
        return;
    m_canvasSize = size;
    refreshScaling();
}

void CanvasNavigatorView::onCanvasViewportChanged(QSize const& size)
{
    if (size == m_viewportSize)
        return;
    m_viewportSize = size;
    refreshScaling();
}

void CanvasNavigatorView::onProjectOpened()
{
    // Without canvas properties the last known size stays in use.
    if (Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag))
        m_canvasSize = properties->capacity.size;
    refreshScaling();
}

void CanvasNavigatorView::fitScene()
{
    if (QGraphicsScene* const shown = QGraphicsView::scene())
        fitInView(shown->sceneRect(), Qt::IgnoreAspectRatio); // keeps a mirroring in place
}

void CanvasNavigatorView::setScene(HalcyteCanvasNavigatorScene* scene)
{
    if (scene) {
        QGraphicsView::setScene(scene);
        fitScene();
    } else {
        if (QGraphicsScene* const old = QGraphicsView::scene())
            disconnect(old, nullptr, this, nullptr);
        // Unchecked while the scene is still attached, so that listeners to the toggle hide the
        // navigator before it goes empty.
        if (HalcyteActions::showMinimap)
            HalcyteActions::showMinimap->setChecked(false);
        QGraphicsView::setScene(nullptr);
    }
    if (HalcyteActions::showMinimap)
        HalcyteActions::showMinimap->setEnabled(scene != nullptr);
}

void CanvasNavigatorView::setVisibleSceneRect(QRectF const& rect)
{
    // The base class returns a plain QGraphicsScene, and the viewport frame exists only in the
    // navigator scene. Without one the call does nothing.
    if (auto* const shown = dynamic_cast<HalcyteCanvasNavigatorScene*>(QGraphicsView::scene())) {
        shown->setViewportRect(rect);
        shown->update();
    }
}

void CanvasNavigatorView::setCanvasDisplayMode(int mode)
{
    bool const mirrored = mode == navigatorViewRearEdit;
    // The flip multiplies the present transform by -1, so a second one would undo the first. It
    // may run only when the mirroring changes.
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    // Qualified because this class has its own scale(), which hides the base method.
    QGraphicsView::scale(-1, 1);
}

void CanvasNavigatorView::handleMouse(QMouseEvent* event)
{
    viewport()->setCursor(Qt::ArrowCursor);
    if (m_controller)
        m_controller->setCenter(mapToScene(event->localPos().toPoint()));
}

void CanvasNavigatorView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button centres; the others are swallowed.
    if (event->button() == Qt::LeftButton)
        handleMouse(event);
}

void CanvasNavigatorView::mouseMoveEvent(QMouseEvent* event)
{
    handleMouse(event);
}

void CanvasNavigatorView::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event is passed on to the parent widget, so plain scrolling over the map is
    // not lost.
    if (!m_controller || !event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    int const delta = Gorvik::getWheelDeltaVec(*event).first;
    // Whole notches count, three levels each: a delta of 240 gives 6, one of 60 gives 0.
    m_controller->offsetZoomLevel((delta / 120) * 3);
    m_controller->setCenter(mapToScene(event->position().toPoint()));
    event->accept();
}

void CanvasNavigatorView::enterEvent(QEvent* event)
{
    // A widget without a cursor of its own shows its parent's, which here may still be a resize
    // arrow from the navigator's frame.
    viewport()->setCursor(Qt::ArrowCursor);
    QGraphicsView::enterEvent(event);
}

void CanvasNavigatorView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The fit depends on the viewport size, so it is made again after each resize.
    fitScene();
}
