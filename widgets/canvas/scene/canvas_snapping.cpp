// Snapping of dragged fixtures, groups and rectangles: each operation
// corrects a proposed move in place and never moves anything itself.

#include "canvas_snapping.h"

#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "mapped_item_bounds.h"

#include <appengine/halcyte_selection_manager.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QPainterPath>

#include <cmath>

namespace {

// One axis of the basic edge snap: the low edge (left or top) tested first,
// then the high edge (right or bottom), whose result wins when both catch.
void canvasSnapAxis(double low, double high, bool testLow, bool testHigh, double targetLow, double targetHigh,
                    double tolerance, double base, double& delta, bool& snapped)
{
    // An axis caught by an earlier target is left alone, so the order in which targets are tried
    // is their priority.
    if (snapped)
        return;
    // Kept apart from `snapped` so that the high edge is still tested after the low edge has
    // caught.
    bool caught = false;
    auto const test = [&](double edge) {
        if (std::abs(edge - targetLow) <= tolerance) {
            // `edge` already includes the proposed move `base`, so the result is that move plus
            // the correction. With tolerance 5, an edge at 103, a target at 100 and a base of 20,
            // delta becomes 17. It is assigned, not added to, which lets the high edge replace the
            // low edge's result. The target's low side is preferred even when its high side is
            // nearer.
            delta = targetLow - edge + base;
            caught = true;
        } else if (std::abs(edge - targetHigh) <= tolerance) {
            delta = targetHigh - edge + base;
            caught = true;
        }
    };
    if (testLow)
        test(low);
    if (testHigh)
        test(high);
    snapped = caught;
}

// (int)(v / s + 0.5) * s: truncation toward zero after adding one half.
double canvasSnapRound(double value, double step)
{
    // With a step of 4, 7 gives 1.75 + 0.5, cut to 2, hence 8; -7 gives -1.25, cut to -1, hence
    // -4. The step must not be zero.
    return static_cast<double>(static_cast<long long>(value / step + 0.5)) * step;
}

QRectF canvasSnapSearchArea(QRectF const& rect, QPointF const& delta, double tolerance)
{
    // `rect` is already moved, so shifting it back by delta gives its starting place, and the area
    // spans both. A rectangle from 100 to 150 moved by 30 with tolerance 5 is searched from 65 to
    // 155.
    return (rect | rect.translated(-delta)).adjusted(-tolerance, -tolerance, tolerance, tolerance);
}

// Whether the item's shape meets `area` (scene units) as the scene's own
// shape query decides it: the item's bounds first, widened where they have
// no width or height, then its shape against the area in its coordinates.
bool canvasSnapShapeMeets(QGraphicsItem const& item, QPainterPath const& area)
{
    QRectF bounds = item.boundingRect();
    // An empty rectangle intersects nothing, so a flat item would otherwise be rejected before its
    // shape is looked at.
    if (!bounds.width())
        bounds.adjust(-0.00001, 0, 0.00001, 0);
    if (!bounds.height())
        bounds.adjust(0, -0.00001, 0, 0.00001);
    QTransform const toScene = item.sceneTransform();
    // For a pure translation, adding the offset gives the same result as a full matrix mapping at
    // less cost.
    bool const shifted = toScene.type() <= QTransform::TxTranslate;
    QRectF const sceneBounds = shifted ? bounds.translated(toScene.dx(), toScene.dy()) : toScene.mapRect(bounds);
    if (!area.intersects(sceneBounds))
        return false;
    // collidesWithPath() expects the path in the item's own coordinates, so the area is brought to
    // the item rather than the shape to the scene.
    QPainterPath const local = shifted ? area.translated(-toScene.dx(), -toScene.dy()) : toScene.inverted().map(area);
    return item.collidesWithPath(local, Qt::IntersectsItemShape);
}

bool canvasSnapIgnoresTransformations(QGraphicsItem const* item)
{
    // Parents are checked too, because an ancestor with this flag also affects how its children
    // are placed.
    for (; item; item = item->parentItem())
        if (item->flags().testFlag(QGraphicsItem::ItemIgnoresTransformations))
            return true;
    return false;
}

// The fixtures whose shapes meet the polygon and that the filter keeps,
// topmost first: what the scene's shape query over the polygon returns,
// filtered. The shape test is the costly part, and a drag's own fixtures
// (every one of them, when all are selected) would each take it only to
// be filtered out; so the scene's cheap query of bounding rectangles,
// over a slightly wider rectangle, gathers the candidates in the same
// order, and only those the filter keeps take the shape test.
QList<QGraphicsItem*> canvasSnapTargets(QGraphicsScene& scene, QPolygonF const& searchArea,
                                        CanvasSnapping::ItemFilter const* filter)
{
    QPainterPath area;
    area.addPolygon(searchArea);
    QRectF const wider = searchArea.boundingRect().adjusted(-1, -1, 1, 1);
    QList<QGraphicsItem*> targets;
    for (QGraphicsItem* item : scene.items(wider, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        // The type test must stay ahead of the filter: snapGroup's filter casts the item to
        // CanvasFixture without checking. A null pointer and an empty filter both mean that every
        // fixture is kept.
        if (item->type() != CanvasFixture::itemType || (filter && *filter && !(*filter)(item)))
            continue;
        if (canvasSnapIgnoresTransformations(item)) {
            // Placed by the view rather than the scene: ask the scene.
            targets.clear();
            // This query starts over from the whole scene, so what was gathered so far is dropped
            // first, or those fixtures would appear twice.
            for (QGraphicsItem* all : scene.items(searchArea, Qt::IntersectsItemShape, Qt::DescendingOrder))
                if (all->type() == CanvasFixture::itemType && !(filter && *filter && !(*filter)(all)))
                    targets.append(all);
            return targets;
        }
        if (canvasSnapShapeMeets(*item, area))
            targets.append(item);
    }
    return targets;
}

} // namespace

double CanvasSnapping::snapStep() const
{
    // In scene units: a spacing of 8 at pitch 2 gives 16. With grid snapping off, or a spacing
    // that is not positive, the step is a single pixel, here 2.
    return (m_d.snapToGrid && m_d.gridSpacing > 0 ? m_d.gridSpacing : 1) * m_d.pixelPitch;
}

double CanvasSnapping::snapTolerance() const
{
    // viewScale() is scene units per screen pixel.
    return 5 * m_d.viewScale();
}

// `rect` must already stand at the proposed place and `base` must be the move that took it there.
// The two axes are settled independently, and one that catches nothing keeps its delta.
void CanvasSnapping::snapToRect(QRectF const& rect, Gorvik::Edges edges, QRectF const& target, double tolerance,
                                    QPointF const& base, QPointF& delta, bool& snappedX, bool& snappedY) const
{
    double dx = delta.x();
    double dy = delta.y();
    canvasSnapAxis(rect.left(), rect.x() + rect.width(), edges.testFlag(Gorvik::LeftEdge),
                   edges.testFlag(Gorvik::RightEdge), target.left(), target.x() + target.width(), tolerance, base.x(),
                   dx, snappedX);
    canvasSnapAxis(rect.top(), rect.y() + rect.height(), edges.testFlag(Gorvik::TopEdge),
                   edges.testFlag(Gorvik::BottomEdge), target.top(), target.y() + target.height(), tolerance,
                   base.y(), dy, snappedY);
    delta = QPointF(dx, dy);
}

void CanvasSnapping::snapToRect(QRectF const& rect, Gorvik::Edges edges, QRectF const& target, double tolerance,
                                    QPointF const&, QPointF& delta, bool& snappedX, bool& snappedY,
                                    QTransform const& transform) const
{
    // With no inverse there are no local coordinates to compare in, so delta and both flags stay
    // as they came.
    bool invertible = false;
    QTransform const inverse = transform.inverted(&invertible);
    if (!invertible)
        return;
    // Delta is a vector, so the mapped origin is subtracted to drop the transform's translation
    // and keep only its rotation and scale. Here `rect` and `target` are in local coordinates, and
    // the flags refer to local axes.
    QPointF const local = inverse.map(delta) - inverse.map(QPointF(0, 0));
    double lx = local.x();
    double ly = local.y();
    bool const wasX = snappedX;
    bool const wasY = snappedY;
    canvasSnapAxis(rect.left(), rect.x() + rect.width(), edges.testFlag(Gorvik::LeftEdge),
                   edges.testFlag(Gorvik::RightEdge), target.left(), target.x() + target.width(), tolerance, local.x(),
                   lx, snappedX);
    canvasSnapAxis(rect.top(), rect.y() + rect.height(), edges.testFlag(Gorvik::TopEdge),
                   edges.testFlag(Gorvik::BottomEdge), target.top(), target.y() + target.height(), tolerance,
                   local.y(), ly, snappedY);
    // When this target caught nothing new, delta is left exactly as it was instead of taking
    // rounding errors from a trip through both mappings.
    if (snappedX == wasX && snappedY == wasY)
        return;
    QPointF const origin = transform.map(QPointF(0, 0));
    // Each local axis is mapped back as a vector and the two are summed. Under a rotation of 90
    // degrees a correction along local x thus ends up in delta's y.
    delta = (transform.map(QPointF(lx, 0)) - origin) + (transform.map(QPointF(0, ly)) - origin);
}

void CanvasSnapping::snapToRect(QRectF const& rect, Gorvik::Edges edges, QRectF const& target, QPointF& delta,
                                    bool& snappedX, bool& snappedY) const
{
    // Takes the incoming delta as the base, so `rect` must include exactly that delta. The copy is
    // needed because delta itself is written to.
    QPointF const base = delta;
    snapToRect(rect, edges, target, snapTolerance(), base, delta, snappedX, snappedY);
}

// An edge may catch on either side of the canvas, so a left edge can also align with the canvas's
// right border.
void CanvasSnapping::snapToBounds(QRectF const& rect, Gorvik::Edges edges, QPointF& delta, bool& snappedX,
                                      bool& snappedY) const
{
    snapToRect(rect, edges, m_d.canvasRect, delta, snappedX, snappedY);
}

void CanvasSnapping::snapToFixtures(QRectF const& rect, QPointF& delta, bool& snappedX, bool& snappedY,
                                        CanvasSnapping::ItemFilter const* filter) const
{
    double const tolerance = snapTolerance();
    QPointF const base = delta;
    QRectF const area = canvasSnapSearchArea(rect, delta, tolerance);
    // Topmost fixtures come first, and the first one in reach settles an axis. x and y may
    // therefore be taken from two different fixtures.
    for (QGraphicsItem* item : m_d.scene()->items(area, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (snappedX && snappedY)
            return;
        if (item->type() != CanvasFixture::itemType || (filter && *filter && !(*filter)(item)))
            continue;
        snapToRect(rect, Gorvik::allEdges(), item->sceneBoundingRect(), tolerance, base, delta, snappedX, snappedY);
    }
}

// Variant for rotated or scaled items: `rect` is in the coordinates of `transform`, while
// `searchArea` and `delta` are in scene units.
void CanvasSnapping::snapToFixtures(QRectF const& rect, QPolygonF const& searchArea, QTransform const& transform,
                                    QPointF& delta, bool& snappedX, bool& snappedY, ItemFilter const* filter) const
{
    bool invertible = false;
    QTransform const inverse = transform.inverted(&invertible);
    if (!invertible)
        return;
    double const tolerance = snapTolerance();
    for (QGraphicsItem* item : canvasSnapTargets(*m_d.scene(), searchArea, filter)) {
        if (snappedX && snappedY)
            return;
        // The corners are carried through the scene into local coordinates and boxed there, so a
        // fixture with the same rotation keeps its true edges, and one rotated differently is
        // represented by its enclosing box.
        QRectF const target = inverse.map(item->mapToScene(item->boundingRect())).boundingRect();
        // The empty point only fills the base parameter, which this overload ignores; it derives
        // the base from delta.
        snapToRect(rect, Gorvik::allEdges(), target, tolerance, QPointF(), delta, snappedX, snappedY, transform);
    }
}

void CanvasSnapping::snapToArrayTool(QRectF const& rect, Gorvik::Edges edges, QPointF& delta, bool& snappedX,
                                         bool& snappedY) const
{
    // The callback may be unset, and it may also return no rectangle; either way there is nothing
    // to snap to.
    if (!m_d.m_arrayToolRect)
        return;
    std::optional<QRectF> const tool = m_d.m_arrayToolRect();
    if (!tool)
        return;
    double const tolerance = snapTolerance();
    // The edge tests look at one axis at a time, so without this check a tool far above or below
    // could still catch the rectangle's left or right edge.
    if (tool->intersects(canvasSnapSearchArea(rect, delta, tolerance)))
        snapToRect(rect, edges, *tool, delta, snappedX, snappedY);
}

void CanvasSnapping::snapToPixelPitch(QPointF const& position, QPointF& delta) const
{
    double const step = snapStep();
    // Rounds the place reached, not the distance moved. From position 3 with delta 6 and step 4, 9
    // rounds to 8 and delta becomes 5.
    delta = QPointF(canvasSnapRound(position.x() + delta.x(), step) - position.x(),
                    canvasSnapRound(position.y() + delta.y(), step) - position.y());
}

// Rounds the move to the step first, then lets edges override it axis by axis: array tool, then
// canvas, then other fixtures. An axis that no edge catches keeps the rounded value.
void CanvasSnapping::snapFixture(CanvasFixture* item, QPointF& delta, bool invertFixtureSnap) const
{
    if (!item)
        return;
    double const step = snapStep();
    // Measured from gridOrigin, so fixtures land on pixel centres. At pitch 4 the origin is 2; a
    // fixture at 10 has q = 8, a delta of 5 gives 13, which rounds to 12, so delta becomes 4 and
    // the fixture ends at 14.
    QPointF const q = item->mapToScene(QPointF(0, 0)) - m_d.gridOrigin;
    delta = QPointF(canvasSnapRound(delta.x() + q.x(), step) - q.x(), canvasSnapRound(delta.y() + q.y(), step) - q.y());
    // Edges are used when exactly one of the two is true: the preference on without inversion, or
    // off with it. When they are equal, the rounded move is the final one.
    if (invertFixtureSnap == m_d.snapToFixturePreference)
        return;

    // Moved by the rounded delta, not the one passed in, because the edge tests below use the
    // rounded delta as their base.
    QRectF const sceneRectNow = item->mapToScene(item->boundingRect()).boundingRect().translated(delta);
    QTransform const toScene = item->sceneTransform();
    bool invertible = false;
    QTransform const toLocal = toScene.inverted(&invertible);
    if (!invertible)
        return;
    QRectF local = item->boundingRect();
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (selection) {
        bitvector const& selected = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        for (std::size_t id : make_bitvector_range(selected)) {
            CanvasFixture const* const other = m_d.fixtureItem(static_cast<unsigned int>(id));
            if (!other || other == item)
                continue;
            // Widens the box, in this fixture's coordinates, to the whole selection, so its outer
            // edges are what snap to other fixtures.
            local |= mappedItemBounds(*other, toLocal);
        }
    }
    QPointF const localDelta = toLocal.map(delta) - toLocal.map(QPointF(0, 0));
    local.translate(localDelta);
    double const tolerance = snapTolerance();
    // The margin is added in local coordinates before mapping, so the search polygon turns with
    // the fixture.
    QPolygonF const searchArea = toScene.map(QPolygonF(local.adjusted(-tolerance, -tolerance, tolerance, tolerance)));

    bool snappedX = false;
    bool snappedY = false;
    snapToArrayTool(sceneRectNow, Gorvik::allEdges(), delta, snappedX, snappedY);
    if (!snappedX || !snappedY) {
        QPointF const base = delta;
        snapToRect(sceneRectNow, Gorvik::allEdges(), m_d.canvasRect, tolerance, base, delta, snappedX, snappedY);
    }
    if (snappedX && snappedY)
        return;
    CanvasSnapping::ItemFilter filter;
    // The ghost must not snap to itself. While a selection is dragged or duplicated, selected
    // fixtures are left out, since the box already contains them.
    if (item == m_d.m_ghostFixture)
        filter = [item](QGraphicsItem const* candidate) { return candidate != item; };
    else if (m_d.state() == CanvasScenePrivate::DragSelection || m_d.state() == CanvasScenePrivate::DragDuplicate)
        filter = [](QGraphicsItem const* candidate) { return !candidate->isSelected(); };
    snapToFixtures(local, searchArea, toScene, delta, snappedX, snappedY, filter ? &filter : nullptr);
}

// Follows the same course as snapFixture but rounds the group's offset instead of a scene
// position, and does not consult the array tool.
void CanvasSnapping::snapGroup(CanvasGroup* item, QPointF& delta, bool invertFixtureSnap) const
{
    GeometryCache* const cache = GeometryCache::get();
    if (!item || !cache)
        return;
    unsigned int const groupId = item->groupId();
    // Stays at (0, 0) when there is no edited preset or it has no position preset.
    QPointF q;
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    if (preset && preset->positionPreset())
        q = preset->positionPreset()->transformation(groupId).offset;
    // In a group drag, the pointer's travel so far counts as part of the offset. An offset of 10
    // and a travel of 7 give q = 17; a delta of 2 with step 4 makes 19, which rounds to 20, so
    // delta becomes 3.
    if (cache->dragArray == Halcyte::GROUP_ARRAY_ID)
        q += m_d.lastScenePos - m_d.pressScenePos;
    double const step = snapStep();
    delta = QPointF(canvasSnapRound(delta.x() + q.x(), step) - q.x(), canvasSnapRound(delta.y() + q.y(), step) - q.y());
    if (invertFixtureSnap == m_d.snapToFixturePreference)
        return;

    Archive::ConstObjectPtr<Group> const group(
        Archive::get(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase));
    if (!group)
        return;
    QTransform const transform = cache->groupTransform(groupId);
    bool invertible = false;
    QTransform const inverse = transform.inverted(&invertible);
    if (!invertible)
        return;
    QRectF local = cache->fixturesBoundingRect(group->fixtureIds(), false);
    // The fixtures' box is shifted by the rounded move, turned into a vector in the group's
    // coordinates, because the transformed snapToRect expects a rectangle that already includes
    // delta.
    local.translate(inverse.map(delta) - inverse.map(QPointF(0, 0)));
    QRectF const sceneRectNow = item->sceneBoundingRect().translated(delta);

    bool snappedX = false;
    bool snappedY = false;
    double const tolerance = snapTolerance();
    QPointF const base = delta;
    snapToRect(sceneRectNow, Gorvik::allEdges(), m_d.canvasRect, tolerance, base, delta, snappedX, snappedY);
    if (snappedX && snappedY)
        return;
    CanvasSnapping::ItemFilter const filter = [groupId](QGraphicsItem const* candidate) {
        // The group's own fixtures are no targets for it. The cast relies on canvasSnapTargets
        // passing only fixtures to the filter.
        return static_cast<CanvasFixture const*>(candidate)->groupId() != groupId;
    };
    snapToFixtures(local, QPolygonF(sceneRectNow), transform, delta, snappedX, snappedY, &filter);
}
