/*
 * Lays out, counts and paints an array of fixtures on spokes around a centre. The model's columns
 * are the spokes and its rows the rings, and cellPoint() turns such a pair into a position for the
 * outlines, the links and the link ends alike. updateItem() works out the link-in point and marks
 * the topology dirty; refreshTopology() then rebuilds the path, the markers and the link-out point
 * and clears the mark. The painting methods walk the same model values, so a change of layout
 * belongs in cellPoint().
 */
#include "radial_array_tool.h"

#include "canvas_scene_private.h"

#include <appengine/array_tools/array_topology_walk.h>
#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include <QAction>
#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

using RadialModel = HalcyteArrayToolPropertyModel;

} // namespace

RadialArrayTool::RadialArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene)
    : RingArrayTool(model, scene, 2, NoRadialTopology)
{
    m_model.setArrayType(2);
    // Connected before the action below is triggered, so that a topology change the model signals
    // in answer reaches the tool.
    connect(&m_model, &HalcyteArrayToolPropertyModel::radialTopologyChanged, this, &ArrayTool::setTopology);
    if (QAction* const action = m_model.getTopologyAction(NoRadialTopology)) {
        action->setChecked(true);
        action->trigger();
    }
}

unsigned int RadialArrayTool::getCount() const
{
    int const spokes = integer(RadialModel::ColumnsProperty);
    if (spokes < 0)
        return 0;
    // The product is taken in 64 bits and then limited: 70000 spokes by 70000 rings make 4.9
    // billion cells, which would wrap in 32 bits before the limit could apply.
    quint64 const cells = quint64(spokes) * quint64(std::max(0, integer(RadialModel::RowsProperty)));
    return static_cast<unsigned int>(std::min(cells, m_maximumCount));
}

unsigned int RadialArrayTool::getCountInTopology() const
{
    int const spokes = std::max(0, integer(RadialModel::ColumnsProperty));
    quint64 const cells = quint64(spokes) * quint64(std::max(0, integer(RadialModel::RowsProperty)));
    // Links along the spokes count the whole array, links round a ring count one ring's fixtures,
    // and any other topology counts 1. With 12 spokes and 3 rings that is 36, 12 and 1, if the
    // maximum allows.
    switch (m_topology) {
    case InwardRadialTopology:
    case OutwardRadialTopology:
        return static_cast<unsigned int>(std::min(cells, m_maximumCount));
    case ClockwiseRingRadialTopology:
    case AnticlockwiseRingRadialTopology:
        return static_cast<unsigned int>(std::min(quint64(spokes), m_maximumCount));
    default:
        return 1;
    }
}

QPointF RadialArrayTool::cellPoint(unsigned int spoke, unsigned int ring) const
{
    int const spokes = std::max(1, integer(RadialModel::ColumnsProperty));
    int const rings = integer(RadialModel::RowsProperty);
    double const gr = real(RadialModel::GridRotationProperty);
    // Ring 0 is the outermost and the last ring lies on the radius itself. With a radius of 100,
    // fixtures 20 high, a spacing of 10 and 3 rings, rings 0, 1 and 2 lie at 160, 130 and 100.
    double const distance = real(RadialModel::RadiusProperty) +
                            (m_templateSize.height() + real(RadialModel::VerticalSpacingProperty)) *
                                (rings - 1 - int(ring));
    return ringPoint(twoPi * gr / 360 + twoPi * spoke / spokes, distance);
}

void RadialArrayTool::updateItem()
{
    if (!m_scene || !m_scene->scene())
        return;
    double const r = real(RadialModel::RadiusProperty);
    double const vs = real(RadialModel::VerticalSpacingProperty);
    double const gr = real(RadialModel::GridRotationProperty);
    double const fr = real(RadialModel::FixtureRotationProperty);
    int const rings = integer(RadialModel::RowsProperty);
    double const w = m_templateSize.width();
    double const big = std::max(w, m_templateSize.height());
    QPointF const c = centre();
    // Half the side of a square around the centre that takes in the outermost fixtures however
    // they are turned. With a radius of 100, a spacing of 10, 3 rings and fixtures 20 by 20 it is
    // 100 + 20 + 60 = 180, while the outermost centres lie at 160.
    double const half = r + vs * (rings - 1) + rings * big;
    QRectF const base(c.x() - half, c.y() - half, 2 * half, 2 * half);
    // The outward chain begins on the innermost ring, which has the highest index; the other
    // topologies take the link in at ring 0.
    unsigned int y0 = 0;
    if (m_topology == OutwardRadialTopology && rings > 0)
        y0 = unsigned(rings - 1);
    m_linkInPoint = cellPoint(0, y0) + sideOffset(-w / 2, gr + fr);
    m_topologyDirty = true;
    invalidateRegion(base | QRectF(m_ghostLinkStart, m_linkInPoint).normalized());
}

void RadialArrayTool::refreshTopology()
{
    int const spokes = std::max(0, integer(RadialModel::ColumnsProperty));
    int const rings = std::max(0, integer(RadialModel::RowsProperty));
    double const gr = real(RadialModel::GridRotationProperty);
    double const fr = real(RadialModel::FixtureRotationProperty);
    m_topologyPath = QPainterPath();
    m_markers.clear();
    // Without a topology the link leaves from cell (0, 0); otherwise it leaves from the cell where
    // the walk ended.
    std::pair<unsigned int, unsigned int> last(0, 0);
    if (m_topology != NoRadialTopology) {
        ArrayTopologyWalk walk(unsigned(spokes), unsigned(rings), m_topology);
        bool const firstChain =
            m_topology == ClockwiseRingRadialTopology || m_topology == AnticlockwiseRingRadialTopology;
        last = buildTopologyPath(walk, [this](unsigned int x, unsigned int y) { return cellPoint(x, y); },
                                 firstChain);
    }
    m_linkOutPoint = cellPoint(last.first, last.second) +
                     sideOffset(m_templateSize.width() / 2, 360.0 * last.first / std::max(1, spokes) + gr + fr);
    m_topologyDirty = false;
}

void RadialArrayTool::paintArray(QPainter* painter)
{
    paintRing(painter);
    int const spokes = std::max(1, integer(RadialModel::ColumnsProperty));
    int const rings = std::max(0, integer(RadialModel::RowsProperty));
    double const gr = real(RadialModel::GridRotationProperty);
    double const fr = real(RadialModel::FixtureRotationProperty);
    double const w = m_templateSize.width();
    double const h = m_templateSize.height();
    QPolygonF const shape(QRectF(-w / 2, -h / 2, w, h));
    if (integer(RadialModel::ColumnsProperty) < 0)
        return;
    ArrayTopologyWalk walk(unsigned(spokes), unsigned(rings), m_topology);
    quint64 drawn = 0;
    while (drawn < m_maximumCount && walk.next()) {
        QPointF const at = cellPoint(walk.x(), walk.y());
        // The shape is centred on the origin, so it turns about its own middle before it is moved
        // to the cell. Spoke 1 of 4 adds 90 degrees to the two rotations.
        painter->drawPolygon(
            QTransform().translate(at.x(), at.y()).rotate(360.0 * walk.x() / spokes + gr + fr).map(shape));
        ++drawn;
    }
}

void RadialArrayTool::paintTopology(QPainter* painter)
{
    double const gr = real(RadialModel::GridRotationProperty);
    int const spokes = std::max(1, integer(RadialModel::ColumnsProperty));
    QPointF const c = centre();
    // The arctangent covers half a turn, so markers above the centre get another 180 degrees. A
    // marker straight below turns by 0 and one straight above by 180, which points the inward
    // triangle's tip, drawn at (0, -8), to the centre in both cases.
    auto const alongSpoke = [c](QPointF const& m) {
        double turn = -std::atan((m.x() - c.x()) / (m.y() - c.y())) * 180.0 / pi;
        if (m.y() < c.y())
            turn += 180;
        return turn;
    };
    switch (m_topology) {
    case InwardRadialTopology:
        paintMarkers(painter, alongSpoke, markerTriangle({0, -8}, {5, 4}, {-5, 4}));
        break;
    case OutwardRadialTopology:
        paintMarkers(painter, alongSpoke, markerTriangle({0, 8}, {5, -4}, {-5, -4}));
        break;
    case ClockwiseRingRadialTopology:
        // The direction of the link from spoke 0 to spoke 1: with 4 spokes it runs from the top to
        // the right-hand side, which is 180 / 4 = 45 degrees down from horizontal.
        paintMarkers(painter, [gr, spokes](QPointF const&) { return gr + 180.0 / spokes; },
                     markerTriangle({8, 0}, {-4, 5}, {-4, -5}));
        break;
    case AnticlockwiseRingRadialTopology:
        paintMarkers(painter, [gr, spokes](QPointF const&) { return gr - 180.0 / spokes; },
                     markerTriangle({-8, 0}, {4, 5}, {4, -5}));
        break;
    default:
        paintMarkers(painter, [](QPointF const&) { return 0.0; }, QPolygonF());
        break;
    }
}
