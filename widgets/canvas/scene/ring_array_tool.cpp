/*
 * Handles the ring that an array tool's fixtures stand on: its geometry, the mouse on and inside
 * it, and the painting of its guides and links. The first drag sets the radius and the number of
 * columns; later the pointer's distance from the centre decides between resizing on the band and
 * moving from within. m_dragOffset holds the pointer's last offset from the centre and is what
 * mouseResizing() measures its steps from. paintRing() leaves the painter with the pen and brush
 * for the fixture outlines, so a subclass calls it before drawing them.
 */
#include "ring_array_tool.h"

#include "canvas_scene_private.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

using RingModel = HalcyteArrayToolPropertyModel;

} // namespace

RingArrayTool::RingArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene, int arrayType,
                             ArrayTopology noTopology)
    : ArrayTool(model, scene)
    , m_noTopology(noTopology)
{
    // The array type is set by the concrete tool: the model's signals reach
    // the tool's overrides only once it is complete.
    static_cast<void>(arrayType);
    m_maximumRadius = m_model.canvasWidthInCanvasUnits();
    m_topology = noTopology;
}

QPointF RingArrayTool::centre() const
{
    return point(RingModel::PositionXProperty, RingModel::PositionYProperty);
}

// Angle 0 points straight up and angles grow clockwise, as y runs downwards: a quarter turn at
// distance 100 gives the point 100 to the right of the centre.
QPointF RingArrayTool::ringPoint(double angle, double distance) const
{
    QPointF const c = centre();
    return QPointF(c.x() + distance * std::sin(angle), c.y() - distance * std::cos(angle));
}

QPointF RingArrayTool::sideOffset(double halfWidth, double degrees) const
{
    // Without sub-fixture links the offset is zero, so links end at the fixture's centre. With
    // them, a half width of -10 turned by 90 degrees gives (0, -10).
    return m_subFixtureLinks ? QTransform().rotate(degrees).map(QPointF(halfWidth, 0)) : QPointF();
}

bool RingArrayTool::contains(QPointF const& p) const
{
    double const d = QLineF(p, centre()).length();
    double const r = real(RingModel::RadiusProperty);
    // The second test keeps a small ring movable: with a radius of 8 and a band of 10 the first
    // asks for a distance below -2, which no point has.
    return d < r - px(m_ringBand) || d < m_templateMinimumSide / 2;
}

void RingArrayTool::mouseInitialDrag()
{
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    // Measured from the centre properties, whereas centre() reads the position properties.
    double const d =
        QLineF(m_pointer, point(RingModel::CentreXProperty, RingModel::CentreYProperty)).length();
    double theta = 0;
    if (d < m_maximumRadius) {
        setReal(RingModel::RadiusProperty, d);
        // Half the angle that one fixture takes up at its inner edge, so that pi / theta fixtures
        // fit round the ring. For a 20 by 20 fixture at distance 110 it is atan(10 / 100), about
        // 0.0997, which gives about 31.5 columns.
        theta = std::atan((w / 2) / (d - h / 2));
    } else {
        setReal(RingModel::RadiusProperty, m_maximumRadius);
        theta = std::atan((w / 2) / (m_maximumRadius - h / 2));
    }
    m_model.setValue(RingModel::ColumnsProperty, pi / theta);
    adoptTopology(m_noTopology);
}

void RingArrayTool::mouseState(bool& outside)
{
    m_dragOffset = m_pointer - centre();
    double const d = QLineF(QPointF(), m_dragOffset).length();
    double const r = real(RingModel::RadiusProperty);
    double const b = px(m_ringBand);
    // The band is tested first, so where it overlaps the middle of a small ring, resizing wins
    // over moving.
    if (d > r - b && d < r + b)
        m_mouseState = Resizing;
    else if (d < r - b || d < m_templateMinimumSide / 2)
        m_mouseState = Moving;
    else
        outside = true;
}

void RingArrayTool::mouseResizing()
{
    double const c = QLineF(QPointF(), m_dragOffset).length();
    double const b = px(m_ringBand);
    double const r = real(RingModel::RadiusProperty);
    double const minimum = m_model.minimumRadius();
    // These tests use the pointer's distance at the previous step. Beyond the maximum, or inside
    // the band's inner edge, the radius is pinned to its limit instead of following the pointer.
    if (m_maximumRadius < c) {
        setReal(RingModel::RadiusProperty, m_maximumRadius);
    } else if (c <= r - b) {
        setReal(RingModel::RadiusProperty, minimum);
    } else if (m_maximumRadius < r) {
        setReal(RingModel::RadiusProperty, m_maximumRadius);
    } else {
        double const next = r + QLineF(m_pointer, centre()).length() - c;
        // Within one per cent of the minimum the radius catches on it: with a minimum of 100,
        // anything from 99 to 101 becomes 100.
        setReal(RingModel::RadiusProperty, next >= 0.99 * minimum && next <= 1.01 * minimum ? minimum : next);
    }
    // Each step adds the change of distance since the last one, so the ring
    // follows the pointer whether or not a frame was painted in between.
    m_dragOffset = m_pointer - centre();
}

void RingArrayTool::mouseIdle(QGraphicsSceneMouseEvent* event)
{
    m_dragOffset = m_pointer - centre();
    double const d = QLineF(QPointF(), m_dragOffset).length();
    double const r = real(RingModel::RadiusProperty);
    double const b = px(m_ringBand);
    if (d > r - b && d < r + b) {
        showCursorAtPointer();
        event->setAccepted(true);
        return;
    }
    // Off the band the painted resize cursor has to go before the view's own cursor takes over: an
    // open hand inside the ring, the default outside it.
    erasePaintedCursor();
    if (d < r - b || d < m_templateMinimumSide / 2) {
        if (m_scene)
            m_scene->statusTips().setCursor(QCursor(Qt::OpenHandCursor));
        event->setAccepted(true);
        return;
    }
    if (m_scene)
        m_scene->statusTips().unsetCursor();
}

void RingArrayTool::paintResizeCursor(QPainter* painter)
{
    m_dragOffset = m_lastCursorPos - centre();
    double angle = 0;
    // Offsets of (10, 10) and (-10, -10) both give 45 degrees, as the arctangent tells directions
    // apart only up to half a turn. A zero x is handled apart to avoid dividing by it.
    if (m_dragOffset.x() != 0)
        angle = std::atan(m_dragOffset.y() / m_dragOffset.x()) * 180.0 / pi;
    else if (m_dragOffset.y() != 0)
        angle = 90;
    drawResizeCursor(painter, angle);
}

void RingArrayTool::paintRing(QPainter* painter)
{
    QPointF const c = centre();
    double const r = real(RingModel::RadiusProperty);
    double const gr = real(RingModel::GridRotationProperty);
    painter->translate(c);
    painter->setBrush(m_invalidBrush);
    painter->setPen(QPen());
    painter->drawRect(QRectF(px(-10), px(-0.5), px(20), px(1)));
    painter->drawRect(QRectF(px(-0.5), px(-10), px(1), px(20)));
    painter->translate(-c);
    painter->setPen(m_dashedPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(c, r, r);
    // The start mark sits where the ring meets the grid rotation, and turns with it so that it
    // stays across the line.
    QTransform const mark =
        QTransform().translate(ringPoint(2 * pi * gr / 360, r).x(), ringPoint(2 * pi * gr / 360, r).y()).rotate(gr);
    painter->drawPolygon(mark.map(QPolygonF(QRectF(px(-0.5), px(-10), px(1), px(20)))));
    painter->setPen(m_outlinePen);
    painter->setBrush(m_model.value(RingModel::ValidProperty).toBool() ? m_validBrush : m_invalidBrush);
}

void RingArrayTool::paintMarkers(QPainter* painter, std::function<double(QPointF const&)> const& turn,
                                 QPolygonF const& shape)
{
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_topologyPath);
    if (!m_markers.empty() && !shape.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::darkGray));
        for (DirectionMarker const& marker : m_markers) {
            // Saved and restored around each marker, so that one marker's shift and turn do not
            // add to the next.
            painter->save();
            painter->translate(marker.first);
            painter->rotate(turn(marker.first));
            painter->drawPolygon(shape, Qt::OddEvenFill);
            painter->restore();
        }
    }
    if (m_ghostLinkVisible) {
        painter->setPen(m_dashedPen);
        painter->drawLine(QLineF(m_ghostLinkStart, m_linkInPoint));
    }
}
