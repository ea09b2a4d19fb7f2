/*
 * Lets the user draw, move and resize a rectangular grid of fixtures with the mouse, with the
 * property model holding its values. The first drag turns the pointer's distance into columns,
 * rows and a topology. After that mouseIdle finds the edges under the pointer, mouseState chooses
 * between resizing and moving, and the matching handler writes to the model. updateItem derives
 * the cached rectangle, footprint, tips and link-in point and marks the topology path stale;
 * refreshTopology rebuilds the path. The cached geometry is as fresh as the last updateItem, so
 * that has to run between a change and the next hit test or resize.
 */
#include "grid_array_tool.h"

#include "canvas_archive_lookup.h"
#include "canvas_scene_private.h"
#include "canvas_tool_tip.h"

#include <appengine/array_tools/array_topology_walk.h>
#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using GridModel = HalcyteArrayToolPropertyModel;

QString gridToolTr(char const* text)
{
    return QCoreApplication::translate("GridArrayTool", text);
}

// Turns a vector by degrees, clockwise on the canvas.
QPointF gridToolRotated(QPointF const& v, double degrees)
{
    return QTransform().rotate(degrees).map(v);
}

// Turns a point by degrees about a centre.
QPointF gridToolRotatedAbout(QPointF const& p, QPointF const& centre, double degrees)
{
    return centre + gridToolRotated(p - centre, degrees);
}

// Chooses the topology from the cell offset d, f and the offset before it. Dragging right and then
// down, from (2, 0) to (2, 1), gives 9, while dragging down and then right, from (0, 2) to (1, 2),
// gives 13, so the result remembers which line was drawn first. An offset of zero on both axes is
// a single cell and has no topology.
ArrayTopology gridToolFirstDragTopology(int d, int f, int lastD, int lastF, bool hadGrid, bool snake,
                                        ArrayTopology current)
{
    int const k = snake ? 8 : 0;
    if (d == 0 && f == 0)
        return NoGridTopology;
    if (d == 0)
        return ArrayTopology((f > 0 ? 5 : 7) + k);
    if (f == 0)
        return ArrayTopology((d > 0 ? 1 : 2) + k);
    // Once there are two columns and two rows the choice stands, however the grid grows. Shrinking
    // back to a single row or column is caught above and chooses afresh.
    if (hadGrid)
        return current;
    // Crossing to the other side of the start while leaving the line, as from (2, 0) to (-1, 1),
    // keeps the current topology.
    if (lastD > 0 && lastF == 0)
        return d > 0 ? ArrayTopology(f > 0 ? 9 : 11) : current;
    if (lastD < 0 && lastF == 0)
        return d < 0 ? ArrayTopology(f > 0 ? 10 : 12) : current;
    if (lastD == 0 && lastF > 0)
        return f > 0 ? ArrayTopology(d > 0 ? 13 : 14) : current;
    if (lastD == 0 && lastF < 0)
        return f < 0 ? ArrayTopology(d > 0 ? 15 : 16) : current;
    // Reached when the pointer jumps from the start cell straight to a diagonal one, such as (1,
    // 1). There is no earlier line to follow, so the numbers are those of a line first drawn
    // sideways.
    if (d > 0)
        return ArrayTopology(f > 0 ? 9 : 11);
    return ArrayTopology(f > 0 ? 10 : 12);
}

} // namespace

GridArrayTool::GridArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene)
    : ArrayTool(model, scene)
{
    m_model.setArrayType(0);
    // Connected before the action below is triggered, so that a topology change the trigger brings
    // about reaches setTopology.
    connect(&m_model, &HalcyteArrayToolPropertyModel::gridTopologyChanged, this, &ArrayTool::setTopology);
    if (QAction* const action = m_model.getTopologyAction(NoGridTopology)) {
        action->setChecked(true);
        action->trigger();
    }
}

GridArrayTool::~GridArrayTool()
{
    // Deleting a graphics item also takes it out of its scene. Both pointers may still be null if
    // prepare never had a scene to add the tips to.
    delete m_positionTip;
    delete m_sizeTip;
}

void GridArrayTool::prepare()
{
    setFixtureTemplateKey(m_model.value(GridModel::FixtureTemplateKeyProperty).value<FixTemplateKey>());
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    double const turn = real(GridModel::GridRotationProperty) + real(GridModel::FixtureRotationProperty);
    QPointF const centre = point(GridModel::CentreXProperty, GridModel::CentreYProperty);
    // Places the grid so that the centre of its first fixture lies on the centre point. With a 100
    // by 50 fixture, a total turn of 90 degrees and the centre at (0, 0), the half-size vector
    // (-50, -25) turns into (25, -50), which becomes the position.
    QPointF const position = centre + gridToolRotated(QPointF(-w / 2, -h / 2), turn);
    setReal(GridModel::PositionXProperty, position.x());
    setReal(GridModel::PositionYProperty, position.y());
    // The tips are the tool's own items while it is shown.
    if (m_scene && m_scene->scene() && !m_positionTip) {
        m_positionTip = new CanvasToolTip;
        m_positionTip->setCorner(CanvasToolTip::TopLeft);
        m_sizeTip = new CanvasToolTip;
        m_sizeTip->setCorner(CanvasToolTip::BottomRight);
        m_scene->scene()->addItem(m_positionTip);
        m_scene->scene()->addItem(m_sizeTip);
    }
    // The tips are created as a pair, so testing one of them for null covers both, here and in
    // updateItem.
    if (m_positionTip) {
        m_positionTip->show();
        m_sizeTip->show();
    }
    updateItem();
}

unsigned int GridArrayTool::getCount() const
{
    // Negative counts become zero, and the product is formed in 64 bits: 70000 by 70000 is 4.9
    // thousand million, which would wrap in 32 bits and slip under the cap.
    quint64 const cells = quint64(std::max(0, m_model.value(GridModel::ColumnsProperty).toInt())) *
                          quint64(std::max(0, m_model.value(GridModel::RowsProperty).toInt()));
    return static_cast<unsigned int>(std::min<quint64>(m_maximumCount, cells));
}

unsigned int GridArrayTool::getCountInTopology() const
{
    // Without a topology the answer is 1 whatever the size of the grid.
    return m_topology == NoGridTopology ? 1u : getCount();
}

bool GridArrayTool::contains(QPointF const& p) const
{
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    // QTransform applies the last call first: the point is moved so that the position is the
    // origin, turned, then moved back. The rectangle itself is stored unturned, and the fixtures'
    // own rotation plays no part in this test.
    QTransform const turn =
        QTransform().translate(position.x(), position.y()).rotate(real(GridModel::GridRotationProperty))
            .translate(-position.x(), -position.y());
    return turn.map(QPolygonF(m_arrayRect)).containsPoint(p, Qt::OddEvenFill);
}

// Gives the bounds of the fixtures relative to the position, before the grid rotation. Each
// fixture turns about its own top-left corner, so it can reach left of or above its cell. One 100
// by 50 fixture at 90 degrees has s = 1 and c = 0, which gives left -50, top 0, width 100 + 50 -
// 100 = 50 and height 50 + 100 - 50 = 100.
QRectF GridArrayTool::footprint(double columns, double rows) const
{
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    double const gridW = columns * w + (columns - 1) * real(GridModel::HorizontalSpacingProperty);
    double const gridH = rows * h + (rows - 1) * real(GridModel::VerticalSpacingProperty);
    double const fr = real(GridModel::FixtureRotationProperty);
    double const theta = fr * CanvasArchiveLookup::pi / 180.0;
    double const s = std::sin(theta);
    double const c = std::cos(theta);
    // The four cases are the quarter turns, told apart because the signs of sine and cosine decide
    // which corner of a fixture is leftmost and topmost. The last return serves angles above -90
    // up to 0, so the rotation is expected within -180 to 180.
    if (fr > 0 && fr <= 90)
        return QRectF(-h * s, 0, gridW + h * s - (1 - c) * w, gridH + w * s - (1 - c) * h);
    if (fr > 90 && fr <= 180)
        return QRectF(w * c - h * s, h * c, gridW + h * s - (1 + c) * w, gridH + w * s - (1 + c) * h);
    if (fr > -181 && fr <= -90)
        return QRectF(w * c, h * c + w * s, gridW - h * s - (1 + c) * w, gridH - w * s - (1 + c) * h);
    return QRectF(0, w * s, gridW - h * s - (1 - c) * w, gridH - w * s - (1 - c) * h);
}

QPolygonF GridArrayTool::placedFootprint() const
{
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    QTransform const turn =
        QTransform().translate(position.x(), position.y()).rotate(real(GridModel::GridRotationProperty));
    return turn.map(QPolygonF(m_footprint));
}

QPointF GridArrayTool::cellCentre(QPointF const& origin, unsigned int x, unsigned int y) const
{
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    double const gr = real(GridModel::GridRotationProperty);
    double const fr = real(GridModel::FixtureRotationProperty);
    // The cell is laid out in the unturned grid first and turned about the position last. With 100
    // by 50 fixtures, spacings of 10, no rotation and the origin at (0, 0), cell (2, 1) has its
    // centre at (110 * 2 + 50, 60 * 1 + 25) = (270, 85).
    QPointF const cell = origin + QPointF((w + real(GridModel::HorizontalSpacingProperty)) * x,
                                          (h + real(GridModel::VerticalSpacingProperty)) * y) +
                         gridToolRotated(QPointF(w / 2, h / 2), fr);
    return gridToolRotatedAbout(cell, position, gr);
}

void GridArrayTool::updateItem()
{
    if (!m_scene || !m_scene->scene())
        return;
    double const columns = m_model.value(GridModel::ColumnsProperty).toUInt();
    double const rows = m_model.value(GridModel::RowsProperty).toUInt();
    double const hs = real(GridModel::HorizontalSpacingProperty);
    double const vs = real(GridModel::VerticalSpacingProperty);
    double const gr = real(GridModel::GridRotationProperty);
    double const fr = real(GridModel::FixtureRotationProperty);
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    double pitch = real(GridModel::PixelPitchProperty);
    // The pitch divides the coordinates shown in the position tip, so zero is replaced to keep the
    // division defined.
    if (pitch == 0)
        pitch = 1.0;
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    double const big = std::max(w, h);
    double const gridW = columns * w + (columns - 1) * hs;
    double const gridH = rows * h + (rows - 1) * vs;
    // The margin of twice the longer fixture side leaves room for fixtures that turn out of their
    // cells, as the footprint can start left of or above the position.
    QRectF const base(position.x() - 2 * big, position.y() - 2 * big, gridW + 4 * big, gridH + 4 * big);
    if (base.width() <= 0 || base.height() <= 0)
        return;
    // The two cached shapes use different frames: m_arrayRect is in canvas coordinates and
    // includes the template offset, while m_footprint is relative to the position. Code that uses
    // the footprint on the canvas has to add the position itself.
    m_arrayRect = QRectF(position + m_templateOffset, QSizeF(gridW, gridH));
    m_footprint = footprint(columns, rows);

    QRectF tipsRect;
    if (m_positionTip) {
        m_positionTip->setText(gridToolTr("%1px, %2px")
                                   .arg(std::round(m_arrayRect.left() / pitch))
                                   .arg(std::round(m_arrayRect.top() / pitch)));
        m_sizeTip->setText(gridToolTr("%1x%2").arg(columns).arg(rows));
        QPointF const q = m_arrayRect.topLeft();
        QPointF const c0 = gridToolRotated(m_footprint.topLeft(), gr);
        QPointF const c2 = gridToolRotated(m_footprint.bottomRight(), gr);
        // Dividing by the level of detail converts a tip's size to canvas units: a tip 80 wide at
        // level 2 covers 40.
        QSizeF const one = m_positionTip->boundingRect().size() / m_levelOfDetail;
        QSizeF const two = m_sizeTip->boundingRect().size() / m_levelOfDetail;
        QPointF at1;
        QPointF at2;
        // The tips stay upright while the grid turns, so each quarter turn needs its own offset by
        // tip width or height. In all four branches rear view puts the size tip one tip width
        // further right than the front view does.
        if (gr >= 0 && gr < 90) {
            at1 = q + c0;
            at2 = q + c2 + (m_rearView ? QPointF(two.width(), 0) : QPointF());
        } else if (gr >= 90 && gr <= 180) {
            at1 = q + c0 + QPointF(one.width(), 0);
            at2 = q + c2 - (m_rearView ? QPointF() : QPointF(two.width(), 0));
        } else if (gr > -181 && gr <= -90) {
            at1 = q + c0 + QPointF(one.width(), one.height());
            at2 = q + c2 - (m_rearView ? QPointF(0, two.height()) : QPointF(two.width(), two.height()));
        } else {
            at1 = q + c0 + QPointF(0, one.height());
            at2 = q + c2 + (m_rearView ? QPointF(two.width(), -two.height()) : QPointF(0, -two.height()));
        }
        m_positionTip->setPos(at1);
        m_sizeTip->setPos(at2);
        tipsRect = m_positionTip->sceneBoundingRect() | m_sizeTip->sceneBoundingRect();
    }

    unsigned int x0 = 0;
    unsigned int y0 = 0;
    // The link enters at the first cell the walk visits, which need not be the top-left one. With
    // no topology or an empty walk it stays at cell (0, 0).
    if (m_topology != NoGridTopology) {
        ArrayTopologyWalk walk(unsigned(columns), unsigned(rows), m_topology);
        if (walk.next()) {
            x0 = walk.x();
            y0 = walk.y();
        }
    }
    // Linked sub-fixtures are entered at the middle of their left side, other fixtures at their
    // centre. The vector is turned by the fixture rotation here and by the grid rotation on the
    // next line.
    QPointF const inside = m_subFixtureLinks ? gridToolRotated(QPointF(0, h / 2), fr)
                                             : gridToolRotated(QPointF(w / 2, h / 2), fr);
    m_linkInPoint = gridToolRotatedAbout(position + QPointF((w + hs) * x0, (h + vs) * y0) + inside, position, gr);
    // The path and markers are not rebuilt here; the flag records that they no longer match until
    // refreshTopology clears it.
    m_topologyDirty = true;

    QTransform const turn = QTransform().translate(position.x(), position.y()).rotate(gr)
                                .translate(-position.x(), -position.y());
    QRectF region = turn.mapRect(base) | tipsRect;
    // The link-in point may lie left of or above the start of the ghost link, which would give a
    // rectangle of negative size without normalized().
    region |= QRectF(m_ghostLinkStart, m_linkInPoint).normalized();
    invalidateRegion(region);
}

void GridArrayTool::refreshTopology()
{
    unsigned int const columns = m_model.value(GridModel::ColumnsProperty).toUInt();
    unsigned int const rows = m_model.value(GridModel::RowsProperty).toUInt();
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    double const hs = real(GridModel::HorizontalSpacingProperty);
    double const vs = real(GridModel::VerticalSpacingProperty);
    double const gr = real(GridModel::GridRotationProperty);
    double const fr = real(GridModel::FixtureRotationProperty);
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    m_topologyPath = QPainterPath();
    m_markers.clear();
    // Without a topology this stays at (0, 0), so the link leaves from the same cell it enters.
    std::pair<unsigned int, unsigned int> last(0, 0);
    if (m_topology != NoGridTopology) {
        ArrayTopologyWalk walk(columns, rows, m_topology);
        // The origin comes from the cached rectangle, so updateItem has to have run for the
        // current values first.
        QPointF const origin = m_arrayRect.topLeft();
        last = buildTopologyPath(walk, [&](unsigned int x, unsigned int y) { return cellCentre(origin, x, y); },
                                 false);
    }
    QPointF out = gridToolRotatedAbout(position + QPointF((w + hs) * last.first, (h + vs) * last.second) +
                                           gridToolRotated(QPointF(w / 2, h / 2), fr),
                                       position, gr);
    // Moves the exit from the centre to the middle of the fixture's right side. The point is
    // already turned by the grid, so this vector needs both rotations at once.
    if (m_subFixtureLinks)
        out += gridToolRotated(QPointF(w / 2, 0), gr + fr);
    m_linkOutPoint = out;
    m_topologyDirty = false;
}

void GridArrayTool::mouseInitialDrag()
{
    QPointF const centre = point(GridModel::CentreXProperty, GridModel::CentreYProperty);
    int const columns = integer(GridModel::ColumnsProperty);
    int const rows = integer(GridModel::RowsProperty);
    double const gr = real(GridModel::GridRotationProperty);
    double const fr = real(GridModel::FixtureRotationProperty);
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    // Both points are turned back by the grid rotation, so that cells can be counted along the
    // grid's own axes.
    QTransform const back = QTransform().rotate(-gr);
    QPointF const p = back.map(m_pointer);
    QPointF const a = back.map(centre);
    // The cast cuts towards zero, so less than one fixture width either way is still the start
    // cell. With a width of 100, a pointer 250 to the right gives 2 and one 250 to the left gives
    // -2; both make three columns. A fixture without a size gives 0 instead of a division by zero.
    int const d = w > 0 ? static_cast<int>((p.x() - a.x()) / w) : 0;
    int const f = h > 0 ? static_cast<int>((p.y() - a.y()) / h) : 0;
    // The model is written when the pointer enters another cell, not on each move. The previous
    // offset is copied before it is overwritten, because the choice of topology depends on it.
    if (d != m_lastDragX || f != m_lastDragY) {
        int const lastD = m_lastDragX;
        int const lastF = m_lastDragY;
        bool const hadGrid = columns >= 2 && rows >= 2;
        m_lastDragX = d;
        m_lastDragY = f;
        // Dragging left or up moves the origin back by the added cells, so the start cell stays on
        // the centre: at d = -2 and a width of 100 the origin lies 200 further left.
        QPointF const origin = centre - QPointF(d < 0 ? std::abs(d) * w : 0, f < 0 ? std::abs(f) * h : 0) -
                               gridToolRotated(QPointF(w / 2, h / 2), fr);
        QPointF const position = gridToolRotatedAbout(origin, centre, gr);
        setReal(GridModel::PositionXProperty, position.x());
        setReal(GridModel::PositionYProperty, position.y());
        m_model.setValue(GridModel::ColumnsProperty, std::abs(d) + 1);
        m_model.setValue(GridModel::RowsProperty, std::abs(f) + 1);
        adoptTopology(gridToolFirstDragTopology(d, f, lastD, lastF, hadGrid, m_snakeDefault, m_topology));
    }
    // Records the corner being pulled, so a later mouseState goes to resizing. A pointer level
    // with the centre counts as left or above.
    bool const right = m_pointer.x() > centre.x();
    bool const below = m_pointer.y() > centre.y();
    if (right && below)
        m_draggedEdges = Gorvik::Edges(Gorvik::BottomEdge) | Gorvik::RightEdge;
    else if (right)
        m_draggedEdges = Gorvik::Edges(Gorvik::TopEdge) | Gorvik::RightEdge;
    else if (below)
        m_draggedEdges = Gorvik::Edges(Gorvik::LeftEdge) | Gorvik::BottomEdge;
    else
        m_draggedEdges = Gorvik::Edges(Gorvik::TopEdge) | Gorvik::LeftEdge;
}

void GridArrayTool::mouseState(bool& outside)
{
    // Edges are tested before the inside, since a pointer near an edge is often within the
    // footprint too. The argument is set to true but never reset, so the caller has to start it at
    // false.
    if (m_draggedEdges != Gorvik::Edges()) {
        m_mouseState = Resizing;
        return;
    }
    if (placedFootprint().containsPoint(m_pointer, Qt::OddEvenFill)) {
        // Remembers where the grid was grabbed, so that mouseMoving can keep that spot under the
        // pointer instead of jumping the position to it.
        m_dragOffset = m_pointer - point(GridModel::PositionXProperty, GridModel::PositionYProperty);
        m_mouseState = Moving;
        return;
    }
    outside = true;
}

void GridArrayTool::mouseMoving(QGraphicsSceneMouseEvent* event)
{
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    QPointF delta = m_pointer - m_dragOffset - position;
    if (m_scene) {
        m_scene->snapping().snapToPixelPitch(position, delta);
        bool const alt = event->modifiers().testFlag(Qt::AltModifier);
        // Alt reverses the preference: with snapping on, holding Alt turns it off, and with it
        // off, Alt turns it on.
        if (alt != m_scene->snapToFixturePreference) {
            QRectF const moved = m_arrayRect.translated(delta);
            bool snappedX = false;
            bool snappedY = false;
            m_scene->snapping().snapToBounds(moved, Gorvik::allEdges(), delta, snappedX, snappedY);
            // Bounds take precedence; fixtures are tried when at least one axis is still free, and
            // the flags tell which.
            if (!snappedX || !snappedY)
                m_scene->snapping().snapToFixtures(moved, delta, snappedX, snappedY, nullptr);
        }
    }
    addReal(GridModel::PositionXProperty, delta.x());
    addReal(GridModel::PositionYProperty, delta.y());
    // The centre moves by the same amount as the position, which keeps the first fixture on it.
    addReal(GridModel::CentreXProperty, delta.x());
    addReal(GridModel::CentreYProperty, delta.y());
}

void GridArrayTool::mouseResizing()
{
    int const columns = integer(GridModel::ColumnsProperty);
    int const rows = integer(GridModel::RowsProperty);
    double const hs = real(GridModel::HorizontalSpacingProperty);
    double const vs = real(GridModel::VerticalSpacingProperty);
    double const gr = real(GridModel::GridRotationProperty);
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    // Columns come from the model but the width from the cached footprint. If updateItem had not
    // run since the last change of size, the same growth would be counted again.
    QRectF const placed = m_footprint.translated(position);
    QPointF const g = gridToolRotatedAbout(m_pointer, position, -gr);
    double left = placed.left();
    double right = placed.right();
    double top = placed.top();
    double bottom = placed.bottom();
    // A dragged edge is held half a fixture behind the pointer, so that with the rounding up below
    // the grid changes halfway through a cell. With a width of 100, no spacing and the right edge
    // at 300, a pointer at 340 gives a change of -10 and no new column, while 360 gives 10 and one
    // more.
    if (m_draggedEdges.testFlag(Gorvik::LeftEdge))
        left = g.x() + w / 2;
    if (m_draggedEdges.testFlag(Gorvik::RightEdge))
        right = g.x() - w / 2;
    if (m_draggedEdges.testFlag(Gorvik::TopEdge))
        top = g.y() + h / 2;
    if (m_draggedEdges.testFlag(Gorvik::BottomEdge))
        bottom = g.y() - h / 2;
    double const dw = (right - left) - placed.width();
    double const dh = (bottom - top) - placed.height();
    auto cells = [](double change, double pitch) {
        // Negative spacing can cancel out the fixture size; such a pitch has no usable number of
        // cells, so the count stays.
        if (pitch <= 0)
            return 0;
        int const n = static_cast<int>(std::ceil(change / pitch));
        return (n > 0) == (change > 0) || n == 0 ? n : 0;
    };
    int const newColumns = std::max(1, columns + cells(dw, w + hs));
    int const newRows = std::max(1, rows + cells(dh, h + vs));
    if (newColumns == columns && newRows == rows)
        return;
    QPointF const s((w + hs) * (newColumns - columns), (h + vs) * (newRows - rows));
    bool const topDragged = m_draggedEdges.testFlag(Gorvik::TopEdge);
    bool const leftDragged = m_draggedEdges.testFlag(Gorvik::LeftEdge);
    // When the left or top edge is dragged, the position moves against the growth so that the
    // opposite edge stays put. One more column of 100 on the left shifts the position by -100
    // along the turned x axis.
    QPointF const shift(leftDragged ? s.x() : 0, topDragged ? s.y() : 0);
    QPointF const turned = gridToolRotated(shift, gr);
    addReal(GridModel::PositionXProperty, -turned.x());
    addReal(GridModel::PositionYProperty, -turned.y());
    addReal(GridModel::CentreXProperty, -turned.x());
    addReal(GridModel::CentreYProperty, -turned.y());
    m_model.setValue(GridModel::ColumnsProperty, newColumns);
    m_model.setValue(GridModel::RowsProperty, newRows);
}

void GridArrayTool::mouseIdle(QGraphicsSceneMouseEvent* event)
{
    double const gr = real(GridModel::GridRotationProperty);
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    QRectF const placed = m_footprint.translated(position);
    double const l = placed.left();
    double const t = placed.top();
    double const r = placed.right();
    double const b = placed.bottom();
    QPointF const g = gridToolRotatedAbout(m_pointer, position, -gr);
    // The zoom factor scales the catch distance of 3 along with the view.
    double const tol = 3 * CanvasScenePrivate::zoomFactor(*event);
    Gorvik::Edges edges;
    bool const withinY = g.y() >= t - tol && g.y() <= b + tol;
    bool const withinX = g.x() >= l - tol && g.x() <= r + tol;
    // Right is tested before left and bottom before top, so a grid narrower than the tolerance
    // never reports opposite edges together. One edge from each pair can combine into a corner.
    if (withinY && g.x() >= r - tol && g.x() <= r + tol)
        edges |= Gorvik::RightEdge;
    else if (withinY && g.x() >= l - tol && g.x() <= l + tol)
        edges |= Gorvik::LeftEdge;
    if (withinX && g.y() >= b - tol && g.y() <= b + tol)
        edges |= Gorvik::BottomEdge;
    else if (withinX && g.y() >= t - tol && g.y() <= t + tol)
        edges |= Gorvik::TopEdge;
    // Stored even when empty, since mouseState reads it to choose between resizing and moving, and
    // stored before the cursor is shown because paintResizeCursor takes its angle from it.
    m_draggedEdges = edges;
    if (edges != Gorvik::Edges()) {
        showCursorAtPointer();
        event->setAccepted(true);
        return;
    }
    erasePaintedCursor();
    if (placedFootprint().containsPoint(m_pointer, Qt::OddEvenFill)) {
        if (m_scene)
            m_scene->statusTips().setCursor(QCursor(Qt::OpenHandCursor));
        event->setAccepted(true);
        return;
    }
    if (m_scene)
        m_scene->statusTips().unsetCursor();
}

void GridArrayTool::paintArray(QPainter* painter)
{
    unsigned int const columns = m_model.value(GridModel::ColumnsProperty).toUInt();
    unsigned int const rows = m_model.value(GridModel::RowsProperty).toUInt();
    double const hs = real(GridModel::HorizontalSpacingProperty);
    double const vs = real(GridModel::VerticalSpacingProperty);
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    QPointF const position = point(GridModel::PositionXProperty, GridModel::PositionYProperty);
    // From here on the painter's origin is the position and its axes are the grid's, which is why
    // the cells and the footprint are drawn without adding either. Both changes are still on the
    // painter at return.
    painter->translate(position);
    painter->rotate(real(GridModel::GridRotationProperty));
    QPolygonF const outline =
        QTransform().rotate(real(GridModel::FixtureRotationProperty)).map(QPolygonF(QRectF(0, 0, w, h)));
    painter->setPen(m_outlinePen);
    painter->setBrush(m_model.value(GridModel::ValidProperty).toBool() ? m_validBrush : m_invalidBrush);
    ArrayTopologyWalk walk(columns, rows, m_topology);
    quint64 drawn = 0;
    // The limit is tested before the walk advances and matches the cap in getCount, so a huge grid
    // draws no more fixtures than it counts.
    while (drawn < m_maximumCount && walk.next()) {
        painter->drawPolygon(outline.translated((w + hs) * walk.x(), (h + vs) * walk.y()));
        ++drawn;
    }
    painter->setPen(m_dashedPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_footprint);
    painter->drawEllipse(QPointF(0, 0), px(10), px(10));
}

void GridArrayTool::paintResizeCursor(QPainter* painter)
{
    double angle = real(GridModel::GridRotationProperty);
    // The edge set is compared as a number: two edges together, such as 3 = 1 + 2, tilt the cursor
    // by 45 or 135 degrees, and 2 or 8 alone keep the grid's angle.
    int const edges = int(m_draggedEdges);
    if (edges == 1 || edges == 4)
        angle += 90;
    else if (edges == 3 || edges == 12)
        angle += 45;
    else if (edges == 6 || edges == 9)
        angle += 135;
    drawResizeCursor(painter, angle);
}

void GridArrayTool::paintTopology(QPainter* painter)
{
    double const gr = real(GridModel::GridRotationProperty);
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The path was built from cell centres that already include both rotations, so it is drawn
    // without turning the painter. The markers are shapes around (0, 0) and need the turn below.
    painter->drawPath(m_topologyPath);
    if (!m_markers.empty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::darkGray));
        for (DirectionMarker const& marker : m_markers) {
            QPolygonF triangle;
            // The y axis points down, so 1 points up, 2 down, 3 left and any other value right,
            // before the grid rotation is applied.
            switch (marker.second) {
            case 1:
                triangle = markerTriangle({0, -8}, {5, 4}, {-5, 4});
                break;
            case 2:
                triangle = markerTriangle({0, 8}, {5, -4}, {-5, -4});
                break;
            case 3:
                triangle = markerTriangle({-8, 0}, {4, 5}, {4, -5});
                break;
            default:
                triangle = markerTriangle({8, 0}, {-4, 5}, {-4, -5});
                break;
            }
            // Saved and restored for each marker; otherwise the translations and turns would add
            // up from one to the next.
            painter->save();
            painter->translate(marker.first);
            painter->rotate(gr);
            painter->drawPolygon(triangle, Qt::OddEvenFill);
            painter->restore();
        }
    }
    if (m_ghostLinkVisible) {
        painter->setPen(m_dashedPen);
        painter->drawLine(QLineF(m_ghostLinkStart, m_linkInPoint));
    }
}
