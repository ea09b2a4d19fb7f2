/*
 * Runs the mouse handling and painting shared by the array tools and leaves the geometry to their
 * overrides. A mouse event stores the pointer, then goes to the handler of the current state,
 * which works through the property model; a changed property comes back through onPropertyChanged,
 * which redraws and announces the count. Painting first measures the zoom, since lengths given in
 * device pixels are divided by it, then draws the array, the resize cursor and the link path. That
 * path may lag behind the topology until refreshTopology runs, so painting and the link-out getter
 * both call it.
 */
#include "array_tool.h"

#include "canvas_scene_private.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/creation/topology_iterator.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

// One part at its limit value, 0xFFFF or 255, is enough to reject the key.
bool arrayToolBaseKeyValid(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 255 && key.productId != 255;
}

QPen arrayToolBasePen(Qt::PenStyle style)
{
    // Width 0 and the cosmetic flag keep the line one device pixel wide at every zoom.
    QPen pen(Qt::darkGray, 0, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

ArrayTool::ArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene)
    : m_model(model)
    , m_scene(scene)
    , m_cursorPixmap(QStringLiteral(":/cursors/array_tool_cursor.png"))
    , m_outlinePen(arrayToolBasePen(Qt::SolidLine))
    , m_dashedPen(arrayToolBasePen(Qt::DashLine))
    , m_validBrush(QColor(166, 186, 207, 128))
    , m_invalidBrush(QColor(0, 0, 0, 128))
{
    // Starting from the whole scene makes the first invalidateRegion repaint everything, whatever
    // region it is given.
    if (m_scene && m_scene->scene())
        m_repaintRegion = m_scene->scene()->sceneRect();
    connect(&m_model, &AbstractPropertyModel::valueChanged, this, &ArrayTool::onPropertyChanged);
}

ArrayTool::~ArrayTool() = default;

double ArrayTool::real(int propertyId) const
{
    return m_model.value(propertyId).toDouble();
}

int ArrayTool::integer(int propertyId) const
{
    return m_model.value(propertyId).toInt();
}

QPointF ArrayTool::point(int xId, int yId) const
{
    return QPointF(real(xId), real(yId));
}

void ArrayTool::setReal(int propertyId, double value)
{
    m_model.setValue(propertyId, value);
}

void ArrayTool::addReal(int propertyId, double delta)
{
    if (delta != 0)
        m_model.setValue(propertyId, real(propertyId) + delta);
}

void ArrayTool::setFixtureTemplateKey(FixTemplateKey const& key)
{
    if (!arrayToolBaseKeyValid(key)) {
        m_templateSize = QSizeF(-1, -1);
        m_templateMinimumSide = 0;
        m_templateOffset = QPointF(0, 0);
        return;
    }
    QVariant const size = m_model.value(HalcyteArrayToolPropertyModel::TemplateSizeProperty);
    m_templateSize = size.canConvert<QSizeF>() ? size.toSizeF() : QSizeF(-1, -1);
    m_templateMinimumSide = std::min(m_templateSize.width(), m_templateSize.height());
    QVariant const origin = m_model.value(HalcyteArrayToolPropertyModel::TemplateOriginProperty);
    // Half a pitch is added on both axes: an origin of (2, 3) with a pitch of 10 gives an offset
    // of (7, 8).
    double const halfPitch = real(HalcyteArrayToolPropertyModel::PixelPitchProperty) / 2;
    m_templateOffset = (origin.canConvert<QPointF>() ? origin.toPointF() : QPointF(0, 0)) +
                       QPointF(halfPitch, halfPitch);
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(key);
    m_subFixtureLinks = fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::Subdevice;
}

void ArrayTool::prepare()
{
    // The key goes first so that updateItem already works with the template's size and offset.
    // Position then starts out equal to the centre, and mouseMoving shifts both by the same delta.
    setFixtureTemplateKey(
        m_model.value(HalcyteArrayToolPropertyModel::FixtureTemplateKeyProperty).value<FixTemplateKey>());
    setReal(HalcyteArrayToolPropertyModel::PositionXProperty, real(HalcyteArrayToolPropertyModel::CentreXProperty));
    setReal(HalcyteArrayToolPropertyModel::PositionYProperty, real(HalcyteArrayToolPropertyModel::CentreYProperty));
    updateItem();
}

void ArrayTool::onPropertyChanged(int propertyId, QVariant const& value)
{
    // A new key is taken in before the redraw, which would otherwise use the previous template's
    // size.
    if (propertyId == HalcyteArrayToolPropertyModel::FixtureTemplateKeyProperty)
        setFixtureTemplateKey(value.canConvert<FixTemplateKey>() ? value.value<FixTemplateKey>() : FixTemplateKey());
    updateItem();
    emit countChanged(getCount());
}

void ArrayTool::setTopology(ArrayTopology topology)
{
    if (topology == m_topology)
        return;
    m_topology = topology;
    // Marks the link path as stale, so that the next paint rebuilds it even if updateItem does
    // not.
    m_topologyDirty = true;
    updateItem();
    emit topologyChanged();
}

void ArrayTool::adoptTopology(ArrayTopology topology)
{
    if (topology == m_topology)
        return;
    // Stored before the action is checked: should checking it lead back into setTopology, the
    // values already match and that call returns at once.
    m_topology = topology;
    if (QAction* const action = m_model.getTopologyAction(topology))
        action->setChecked(true);
}

QPointF const& ArrayTool::getArrayLinkOutPoint()
{
    refreshTopology();
    return m_linkOutPoint;
}

void ArrayTool::setGhostLinkVisible(bool visible)
{
    if (visible == m_ghostLinkVisible)
        return;
    m_ghostLinkVisible = visible;
    updateItem();
}

void ArrayTool::handleLeaveEvent()
{
    m_showResizeCursor = false;
    if (m_scene && m_scene->scene())
        m_scene->scene()->invalidate(m_repaintRegion);
}

void ArrayTool::invalidateRegion(QRectF const& region)
{
    // The old region is included so that the array is wiped from where it stood: moving from x
    // 0..10 to x 20..30 repaints 0..30.
    if (m_scene && m_scene->scene())
        m_scene->scene()->invalidate(m_repaintRegion | region);
    m_repaintRegion = region;
}

void ArrayTool::invalidateCursor(QPointF const& at)
{
    if (!m_scene || !m_scene->scene())
        return;
    // The square reaches a full cursor size each way, enough for the pixmap at every angle. With
    // size 20 and a level of detail of 2, s is 10 and the square is 20 by 20 scene units.
    double const s = px(m_cursorSize);
    m_scene->scene()->invalidate(QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s));
}

void ArrayTool::showCursorAtPointer()
{
    m_showResizeCursor = true;
    if (m_scene)
        m_scene->statusTips().setCursor(QCursor(Qt::BlankCursor));
    // The old spot must be invalidated before m_lastCursorPos is overwritten, or the previous
    // cursor image would stay behind. The new value is also where drawResizeCursor paints.
    invalidateCursor(m_lastCursorPos);
    invalidateCursor(m_pointer);
    m_lastCursorPos = m_pointer;
    m_cursorPainted = true;
}

void ArrayTool::erasePaintedCursor()
{
    if (!m_cursorPainted)
        return;
    invalidateCursor(m_lastCursorPos);
    m_cursorPainted = false;
}

void ArrayTool::mouseMoving(QGraphicsSceneMouseEvent*)
{
    QPointF const position = point(HalcyteArrayToolPropertyModel::PositionXProperty,
                                   HalcyteArrayToolPropertyModel::PositionYProperty);
    // The delta leads from the stored position to where the drag wants it: pointer 130, grab
    // offset 10 and position 100 give 20. It is computed once and applied to position and centre
    // alike, so their distance does not change.
    QPointF delta = m_pointer - m_dragOffset - position;
    if (m_scene)
        m_scene->snapping().snapToPixelPitch(position, delta);
    addReal(HalcyteArrayToolPropertyModel::PositionXProperty, delta.x());
    addReal(HalcyteArrayToolPropertyModel::PositionYProperty, delta.y());
    addReal(HalcyteArrayToolPropertyModel::CentreXProperty, delta.x());
    addReal(HalcyteArrayToolPropertyModel::CentreYProperty, delta.y());
}

void ArrayTool::handleMouseEvent(QGraphicsSceneMouseEvent* event)
{
    // The event starts out ignored, so the idle return and the outside return leave it to others
    // unless a handler accepts it.
    event->setAccepted(false);
    m_pointer = event->scenePos();
    m_showResizeCursor = false;
    // Left must be the only button held. A release therefore ends a drag here, and so does
    // pressing a second button during one.
    if (event->buttons() != Qt::LeftButton) {
        m_mouseState = MouseIdle;
        mouseIdle(event);
        return;
    }
    if (m_mouseState == InitialDrag) {
        mouseInitialDrag();
        // button() names the button that caused the event and is NoButton for moves, so this
        // branch takes presses; mouseState decides what the press begins.
        showCursorAtPointer();
    } else if (event->button() == Qt::LeftButton) {
        bool outside = false;
        mouseState(outside);
        if (outside)
            return;
    } else if (m_mouseState == Resizing) {
        m_showResizeCursor = true;
        mouseResizing();
        showCursorAtPointer();
    } else if (m_mouseState == Moving) {
        mouseMoving(event);
    }
    if (m_scene) {
        if (m_mouseState == MouseIdle)
            m_scene->statusTips().unsetCursor();
        else
            m_scene->statusTips().setCursor(QCursor(Qt::BlankCursor));
    }
    event->setAccepted(true);
}

void ArrayTool::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    // Every px() call depends on this value, so it is set before anything is drawn; zero or less
    // is replaced by 1 because px() divides by it.
    m_levelOfDetail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (m_levelOfDetail <= 0)
        m_levelOfDetail = 1.0;
    painter->save();
    paintArray(painter);
    painter->restore();
    if (m_showResizeCursor) {
        painter->save();
        paintResizeCursor(painter);
        painter->restore();
    }
    // Refreshing comes before the emptiness test, which would otherwise judge the old path.
    if (m_topologyDirty)
        refreshTopology();
    if (!m_topologyPath.isEmpty() || m_ghostLinkVisible) {
        painter->save();
        paintTopology(painter);
        painter->restore();
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
}

void ArrayTool::drawResizeCursor(QPainter* painter, double degrees)
{
    double const s = px(m_cursorSize);
    // Translating before rotating turns the pixmap about the pointer. At size 20 and a level of
    // detail of 1 the target is (-10, -5, 20, 10), centred on that point.
    painter->translate(m_lastCursorPos);
    painter->rotate(degrees);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QRectF const target(std::ceil(-0.5 * s), std::ceil(-0.25 * s), std::ceil(s), std::ceil(0.5 * s));
    painter->drawPixmap(target, m_cursorPixmap, QRectF(m_cursorPixmap.rect()));
}

QPolygonF ArrayTool::markerTriangle(QPointF const& a, QPointF const& b, QPointF const& c) const
{
    QPolygonF triangle;
    for (QPointF const& corner : {a, b, c})
        triangle << QPointF(px(corner.x()), px(corner.y()));
    return triangle;
}

// Adds to m_topologyPath and m_markers without clearing them, so leftovers from an earlier walk
// would be drawn too. For joined cells (0,0), (1,0), (1,1) and then an unjoined (0,5), it makes
// two chains and one marker, direction 4, halfway between the first two cells. The result is (1,1)
// with firstChainOnly, otherwise (0,5); an empty walk gives (0,0).
std::pair<unsigned int, unsigned int> ArrayTool::buildTopologyPath(TopologyIterator& walk, CellPoint const& at,
                                                                   bool firstChainOnly)
{
    QPainterPath sub;
    bool firstLine = false;
    bool anyCell = false;
    bool firstChainDone = false;
    unsigned int px0 = 0;
    unsigned int py0 = 0;
    QPointF previous;
    std::pair<unsigned int, unsigned int> last(0, 0);
    while (walk.next()) {
        unsigned int const x = walk.x();
        unsigned int const y = walk.y();
        QPointF const here = at(x, y);
        if (!anyCell || !walk.isJoinedToPrevious()) {
            if (anyCell)
                firstChainDone = true;
            // A path holding just a moveTo counts as empty, so a chain of one cell adds no line.
            if (!sub.isEmpty())
                m_topologyPath.addPath(sub);
            sub = QPainterPath();
            sub.moveTo(here);
            firstLine = true;
        } else {
            sub.lineTo(here);
            if (firstLine) {
                // Only a chain's first segment gets a marker, and only when it runs along a row or
                // column; a diagonal step leaves 0 and no marker.
                int direction = 0;
                if (x == px0 && y > py0)
                    direction = 2;
                else if (x == px0 && y < py0)
                    direction = 1;
                else if (y == py0 && x > px0)
                    direction = 4;
                else if (y == py0 && x < px0)
                    direction = 3;
                if (direction != 0)
                    m_markers.emplace_back((previous + here) / 2, direction);
                firstLine = false;
            }
        }
        if (!firstChainOnly || !firstChainDone)
            last = {x, y};
        anyCell = true;
        px0 = x;
        py0 = y;
        previous = here;
    }
    // The loop stores a chain when the next one starts, so the final chain is added here.
    if (!sub.isEmpty())
        m_topologyPath.addPath(sub);
    return last;
}
