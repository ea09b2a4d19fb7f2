/*
 * Reports the pointer's place on the canvas to the Ivra application link. updateMousePosition
 * works out what to report and parks it in m_pendingRedraw, and timerEvent sends it when the
 * redraw timer fires, so a burst of moves ends in one event with the latest data. leaveEvent and
 * sendClearedRedraw send at once, without the timer. m_pointerOverFixture carries over from one
 * update to the next, so that leaving a fixture is reported once.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <appengine/parts/ivra_application_link.h>
#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimerEvent>

namespace {

// The transform of the scene's first view, which item shapes that ignore
// transformations are tested with.
QTransform ivraPointerViewTransform(QGraphicsScene const& scene)
{
    QList<QGraphicsView*> const views = scene.views();
    return views.isEmpty() ? QTransform() : views.first()->viewportTransform();
}

} // namespace

IvraRedrawData HalcyteIvraModeTool::clearedRedraw()
{
    IvraRedrawData data;
    data.x = -1.0;
    data.y = -1.0;
    data.red = data.green = data.blue = -1;
    data.buttonDown = false;
    data.reentered = true;
    data.pitch = -1.0;
    return data;
}

void HalcyteIvraModeTool::sendClearedRedraw()
{
    IvraRedrawData data = clearedRedraw();
    data.reentered = false;
    if (IvraApplicationLink* const link = IvraApplicationLink::get())
        link->sendIvraRedrawEvent(data);
}

void HalcyteIvraModeTool::updateMousePosition(QPointF scenePosition, bool force)
{
    QPointF p = scenePosition;
    bool clamped = false;
    if (p.x() < 0) {
        p.setX(0);
        clamped = true;
    }
    if (p.y() < 0) {
        p.setY(0);
        clamped = true;
    }
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    bool const interpolated = canvas && canvas->interpolated;
    double const s = interpolated ? canvas->pixelPitch : 1.0;
    // The hit area is a 12 by 21 rectangle with the pointer at its top left corner, scaled by the
    // pixel pitch on an interpolated canvas. With s = 1 and the pointer at x = 95, a fixture
    // starting at x = 100 is already hit.
    QRectF const pointer(p, QSizeF(12 * s, 21 * s));

    double pixelPitch = -1.0;
    bool overFixture = false;
    if (!clamped) {
        QGraphicsScene const& scene = *m_scene->scene();
        for (QGraphicsItem* const item : scene.items(pointer, Qt::IntersectsItemShape, Qt::DescendingOrder,
                                                     ivraPointerViewTransform(scene))) {
            if (item->type() != CanvasFixture::itemType)
                continue;
            auto* const fixture = static_cast<CanvasFixture*>(item);
            if (!fixture->has(CanvasFixture::Configured))
                continue;
            overFixture = true;
            // The rectangle may touch a fixture that the pointer itself is still outside of. That
            // counts as over the fixture, but the pitch stays -1.
            if (fixture->sceneBoundingRect().contains(p)) {
                pixelPitch = 1.0;
                if (interpolated)
                    if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(fixture->templateKey()))
                        pixelPitch = type->horizontalPixelPitch();
            }
            // Items come topmost first, so the first configured fixture decides and those beneath
            // it are not looked at.
            break;
        }
    }

    bool hasPosition = true;
    bool pointerLeft = false;
    if (overFixture) {
        m_pointerOverFixture = true;
    } else if (m_pointerOverFixture) {
        // The first update off a fixture still goes out, marked as left. Later ones take the last
        // branch and have no position to send.
        m_pointerOverFixture = false;
        pointerLeft = true;
    } else {
        hasPosition = false;
        pointerLeft = clamped;
    }
    // A held button draws the selection's rubber band on the wall.
    if (m_leftButtonDown)
        hasPosition = true;
    // Nothing is pending without a position, so moves over empty canvas
    // send nothing.
    if (!hasPosition)
        return;
    m_pendingRedraw = clearedRedraw();
    m_pendingRedraw.x = p.x();
    m_pendingRedraw.y = p.y();
    m_pendingRedraw.buttonDown = m_leftButtonDown;
    m_pendingRedraw.reentered = pointerLeft;
    m_pendingRedraw.pitch = pixelPitch;
    // A running timer is left alone, so steady moves replace the pending data without putting off
    // its sending. With force the interval starts anew.
    if (m_redrawTimerId == 0 || force) {
        if (m_redrawTimerId != 0)
            killTimer(m_redrawTimerId);
        m_redrawTimerId = startTimer(redrawInterval, Qt::CoarseTimer);
    }
}

void HalcyteIvraModeTool::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_redrawTimerId || m_redrawTimerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(m_redrawTimerId);
    // Clearing the id lets the next update start a timer again.
    m_redrawTimerId = 0;
    if (IvraApplicationLink* const link = IvraApplicationLink::get())
        link->sendIvraRedrawEvent(m_pendingRedraw);
    m_pendingRedraw = clearedRedraw();
}

void HalcyteIvraModeTool::leaveEvent()
{
    if (!m_pointerOverFixture)
        return;
    m_pointerOverFixture = false;
    m_pendingRedraw = clearedRedraw();
    m_pendingRedraw.buttonDown = m_leftButtonDown;
    if (IvraApplicationLink* const link = IvraApplicationLink::get())
        link->sendIvraRedrawEvent(m_pendingRedraw);
}
