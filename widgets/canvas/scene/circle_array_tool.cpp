/*
 * Lays fixtures out at equal angles on a ring and joins them with a link path that runs either way
 * round, or not at all. The model's properties are read afresh by each method. updateItem() places
 * the incoming link, marks the topology dirty and invalidates the region; refreshTopology() then
 * rebuilds the path, its marker and the outgoing link, and clears the mark. The painting methods
 * work from the same angles, so fixtures, path and marker line up.
 */
#include "circle_array_tool.h"

#include "canvas_scene_private.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include <QAction>
#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

using CircleModel = HalcyteArrayToolPropertyModel;

} // namespace

CircleArrayTool::CircleArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene)
    : RingArrayTool(model, scene, 1, NoCircleTopology)
{
    m_model.setArrayType(1);
    // Connected before the action is triggered below, so that a topology change it causes reaches
    // setTopology().
    connect(&m_model, &HalcyteArrayToolPropertyModel::circleTopologyChanged, this, &ArrayTool::setTopology);
    if (QAction* const action = m_model.getTopologyAction(NoCircleTopology)) {
        action->setChecked(true);
        action->trigger();
    }
}

unsigned int CircleArrayTool::getCount() const
{
    int const n = integer(CircleModel::ColumnsProperty);
    // A negative count would become a huge one in the unsigned conversion below.
    if (n < 0)
        return 0;
    return static_cast<unsigned int>(std::min<quint64>(quint64(n), m_maximumCount));
}

unsigned int CircleArrayTool::getCountInTopology() const
{
    return m_topology == NoCircleTopology ? 1u : getCount();
}

void CircleArrayTool::updateItem()
{
    if (!m_scene || !m_scene->scene())
        return;
    double const r = real(CircleModel::RadiusProperty);
    double const gr = real(CircleModel::GridRotationProperty);
    double const fr = real(CircleModel::FixtureRotationProperty);
    double const w = m_templateSize.width();
    double const big = std::max(w, m_templateSize.height());
    QPointF const c = centre();
    // The ring plus twice the template's longer side, which leaves room for fixtures at any
    // rotation. Radius 100 with a 10 by 20 template gives 140 on each side of the centre.
    double const half = r + 2 * big;
    QRectF const base(c.x() - half, c.y() - half, 2 * half, 2 * half);
    m_linkInPoint = ringPoint(twoPi * gr / 360, r) + sideOffset(-w / 2, gr + fr);
    m_topologyDirty = true;
    // The link from the ghost can start outside the ring's square, so its rectangle is added.
    invalidateRegion(base | QRectF(m_ghostLinkStart, m_linkInPoint).normalized());
}

void CircleArrayTool::refreshTopology()
{
    double const gr = real(CircleModel::GridRotationProperty);
    double const fr = real(CircleModel::FixtureRotationProperty);
    double const r = real(CircleModel::RadiusProperty);
    int const n = integer(CircleModel::ColumnsProperty);
    double const a0 = twoPi * gr / 360;
    QPointF const p0 = ringPoint(a0, r);
    m_topologyPath = QPainterPath();
    m_markers.clear();
    m_topologyPath.moveTo(p0);
    // Index of the fixture at which the path ends and the outgoing link starts: n - 1 clockwise, 1
    // anticlockwise, and 0 without a topology.
    int j = 0;
    if (n > 0) {
        double const step = twoPi / n;
        if (m_topology == ClockwiseCircleTopology) {
            for (int i = 0; i < n; ++i)
                m_topologyPath.lineTo(ringPoint(a0 + i * step, r));
            j = n - 1;
        } else if (m_topology == AnticlockwiseCircleTopology) {
            for (int k = n; k >= 1; --k)
                m_topologyPath.lineTo(ringPoint(a0 + k * step, r));
            j = 1;
        }
        // A path of two points gets its marker on the first fixture; a longer one gets it halfway
        // along the chord between the first fixture and its neighbour in the path's direction.
        if (m_topologyPath.elementCount() == 2)
            m_markers.emplace_back(p0, 2);
        else if (m_topologyPath.elementCount() > 2 && m_topology == ClockwiseCircleTopology)
            m_markers.emplace_back((p0 + ringPoint(a0 + step, r)) / 2, 4);
        else if (m_topologyPath.elementCount() > 2)
            m_markers.emplace_back((p0 + ringPoint(a0 - step, r)) / 2, 3);
        m_linkOutPoint = ringPoint(a0 + j * step, r) + sideOffset(m_templateSize.width() / 2, 360.0 * j / n + gr + fr);
    } else {
        m_linkOutPoint = p0 + sideOffset(m_templateSize.width() / 2, gr + fr);
    }
    m_topologyDirty = false;
}

void CircleArrayTool::paintArray(QPainter* painter)
{
    paintRing(painter);
    double const r = real(CircleModel::RadiusProperty);
    double const gr = real(CircleModel::GridRotationProperty);
    double const fr = real(CircleModel::FixtureRotationProperty);
    int const n = integer(CircleModel::ColumnsProperty);
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    QPolygonF const shape(QRectF(-w / 2, -h / 2, w, h));
    // Zero when the columns are zero or negative, so the divisions by n below are never reached
    // with zero. The angles use n rather than the capped count, so a capped ring keeps its
    // spacing. With 4 columns, fixtures stand and turn 90 degrees apart.
    unsigned int const count = getCount();
    for (unsigned int i = 0; i < count; ++i) {
        QPointF const at = ringPoint(twoPi * gr / 360 + twoPi * i / n, r);
        painter->drawPolygon(QTransform().translate(at.x(), at.y()).rotate(360.0 * i / n + gr + fr).map(shape));
    }
}

void CircleArrayTool::paintTopology(QPainter* painter)
{
    double const gr = real(CircleModel::GridRotationProperty);
    // At least 1, for the divisions below.
    int const n = std::max(1, integer(CircleModel::ColumnsProperty));
    QPolygonF shape;
    double turn = 0;
    if (m_topology == ClockwiseCircleTopology) {
        shape = markerTriangle({8, 0}, {-4, 5}, {-4, -5});
        // Half a step on from the first fixture, the angle of the chord's middle where
        // refreshTopology() puts the marker: 45 degrees with 4 columns and no grid rotation.
        turn = gr + 180.0 / n;
    } else if (m_topology == AnticlockwiseCircleTopology) {
        shape = markerTriangle({-8, 0}, {4, 5}, {4, -5});
        turn = gr - 180.0 / n;
    }
    paintMarkers(painter, [turn](QPointF const&) { return turn; }, shape);
}
