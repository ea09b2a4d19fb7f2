/*
 * Finds which seams, modules or panels of the canvas fixtures lie under a point or inside a
 * selection rectangle, and lists their ids by fixture. The mode bits decide which kinds are looked
 * for. A point is first reduced to a grid cell and then to one side of that cell, which names the
 * seam; if the point yields nothing in a seam mode, the nearest visible seam is taken instead.
 * Seams found from a point bring along their partner on the adjacent fixture, while the rectangle
 * test lists just what it meets itself.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int ivraHitsSeamBits = 0x3c;

// Qt needs the view's transform to place items that ignore transformations. The first view stands
// for them all; without a view the identity is used.
QTransform ivraHitsViewTransform(QGraphicsScene const& scene)
{
    QList<QGraphicsView*> const views = scene.views();
    return views.isEmpty() ? QTransform() : views.first()->viewportTransform();
}

// A fixture item the hit tests look at, with its stored items; classOk
// leaves root nodes and sub-devices out.
struct IvraHitsFixture {
    CanvasFixture* item = nullptr;
    Archive::ConstObjectPtr<IvraItems> items;
    double cw = 0;
    double ch = 0;
};

// Fills `out` only when it returns true. The type check has to come before the cast, and a fixture
// without stored items is turned down, so callers may use both pointers unchecked.
bool ivraHitsCounted(QGraphicsItem* graphicsItem, bool classOk, IvraHitsFixture& out)
{
    if (graphicsItem->type() != CanvasFixture::itemType)
        return false;
    auto* const item = static_cast<CanvasFixture*>(graphicsItem);
    if (!item->has(CanvasFixture::Configured))
        return false;
    if (classOk && (item->templateClass() == FixtureClass::RootNode || item->templateClass() == FixtureClass::Subdevice))
        return false;
    Archive::ConstObjectPtr<IvraItems> const items(
        Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, item->fixtureId(), Archive::CurrentDatabase));
    if (!items)
        return false;
    out.item = item;
    out.items = items;
    QRectF const bounds = item->boundingRect();
    // A fixture that reports no columns or rows is treated as a single cell, which also avoids a
    // division by zero.
    out.cw = item->moduleColumns() ? bounds.width() / item->moduleColumns() : bounds.width();
    out.ch = item->moduleRows() ? bounds.height() / item->moduleRows() : bounds.height();
    return true;
}

bool ivraHitsListed(std::vector<int> const& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Projects the point on the segment and clamps to its ends. For a segment from (0,0) to (10,0),
// the point (4,3) gives t = 0.4 and distance 3; the point (13,4) gives t = 1.3, so the end (10,0)
// is nearest and the distance is 5. A segment of no length is measured from p1.
double ivraHitsSegmentDistance(QPointF const& point, QPointF const& p1, QPointF const& p2)
{
    QPointF const d = p2 - p1;
    double const length2 = d.x() * d.x() + d.y() * d.y();
    QPointF nearest = p1;
    if (length2 > 0) {
        QPointF const v = point - p1;
        double const t = (v.x() * d.x() + v.y() * d.y()) / length2;
        if (t > 1)
            nearest = p2;
        else if (t >= 0)
            nearest = p1 + t * d;
    }
    return QLineF(point, nearest).length();
}

} // namespace

// Splits a cell into four zones, one per side, and returns the zone that holds the point.
// Coordinates are swapped so that `a` runs along the longer dimension and `b` along the shorter.
// The cell must have a positive size, since the code divides by L and S.
HalcyteIvraModeTool::CellSide HalcyteIvraModeTool::seamSideInCell(double cw, double ch, double fx, double fy,
                                                                  bool longAllowed, bool shortAllowed)
{
    bool const wide = cw > ch;
    double const L = std::max(cw, ch);
    double const S = std::min(cw, ch);
    double const a = wide ? fx : fy;
    double const b = wide ? fy : fx;
    // This equals (L - S) / 4. For a 100 by 60 cell it is 10: the outer 10 units at each end
    // belong to the short sides, and the 20 units in the middle to the long sides.
    double const q = L * 0.25 * (1 - S / L);
    double E = q;
    double M = q;
    // With one kind allowed, its zones take over the cell: long sides own everything strictly
    // between the ends, or each short side owns half the length.
    if (longAllowed && !shortAllowed) {
        E = 0;
        M = L / 2;
    } else if (shortAllowed && !longAllowed) {
        E = L / 2;
        M = 0;
    }
    if (a <= E)
        return CellSide::NearShort;
    if (a >= L - E)
        return CellSide::FarShort;
    if (L / 2 - M < a && a < L / 2 + M)
        return b > S / 2 ? CellSide::FarLong : CellSide::NearLong;
    // Between the plain zones the border is a diagonal. In the 100 by 60 cell D is 30; at a = 20,
    // u is 1/3, so b = 12 (12/30 = 0.4) gives NearShort and b = 6 (0.2) gives NearLong.
    double const D = L / 2 - 2 * E;
    if (a <= L / 2) {
        double const u = (a - E) / D;
        if (b < S / 2)
            return u <= b / (S / 2) ? CellSide::NearShort : CellSide::NearLong;
        return u <= (S - b) / (S / 2) ? CellSide::NearShort : CellSide::FarLong;
    }
    // The second half mirrors the first: at a = 70 and b = 12, u is 1/3 against 0.6 and gives
    // NearLong, while a = 85 gives about 0.83 and so FarShort.
    double const u = (a - L / 2 - E) / D;
    if (b < S / 2)
        return u <= (S / 2 - b) / (S / 2) ? CellSide::NearLong : CellSide::FarShort;
    return u <= (b - S / 2) / (S / 2) ? CellSide::FarLong : CellSide::FarShort;
}

// Adds the seam and, if the cache knows one, its partner on the adjacent fixture, so that both are
// handled together. `unique` guards against overlapping fixtures: the second fixture's seam may
// already be listed as the first one's partner. A negative value in the pair means there is no
// partner.
void HalcyteIvraModeTool::appendWithTwin(FixtureToIvraMap& hits, unsigned int fixtureId, int seamId, bool unique)
{
    std::vector<int>& ids = hits[fixtureId];
    if (unique && ivraHitsListed(ids, seamId))
        return;
    ids.push_back(seamId);
    std::pair<int, int> const twin = HalcyteIvraModeCache::instance()->getAdjacentSeam(seamId);
    if (twin.first >= 0 && twin.second >= 0)
        hits[unsigned(twin.first)].push_back(twin.second);
}

void HalcyteIvraModeTool::hitTest(QPointF const& scenePos, FixtureToIvraMap& hits)
{
    QGraphicsScene const& scene = *m_scene->scene();
    int const bits = int(m_mode);
    bool appended = false;
    for (QGraphicsItem* const graphicsItem :
         scene.items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, ivraHitsViewTransform(scene))) {
        IvraHitsFixture fixture;
        if (!ivraHitsCounted(graphicsItem, true, fixture))
            continue;
        unsigned int const fixtureId = fixture.item->fixtureId();
        double const cw = fixture.cw;
        double const ch = fixture.ch;

        if ((bits & 0xc) && cw > 0 && ch > 0) {
            QPointF const local = fixture.item->sceneTransform().inverted().map(scenePos);
            // The conversion truncates towards zero, so a point slightly before the grid still
            // gets index 0, with a negative offset in the cell.
            int const ix = int(local.x() / cw);
            int const iy = int(local.y() / ch);
            double const fx = local.x() - ix * cw;
            double const fy = local.y() - iy * ch;
            bool const wide = cw > ch;
            // In a wide cell the long sides are horizontal seams, in a tall one vertical. The bits
            // 0x14 therefore admit horizontal seams and 0x28 vertical ones, whichever way the cell
            // lies.
            bool const longAllowed = (bits & (wide ? 0x14 : 0x28)) != 0;
            bool const shortAllowed = (bits & (wide ? 0x28 : 0x14)) != 0;
            CellSide const side = seamSideInCell(cw, ch, fx, fy, longAllowed, shortAllowed);
            bool const shortSide = side == CellSide::NearShort || side == CellSide::FarShort;
            // A point just outside the grid (the outline starts half a unit
            // before the grid) can fall on a side of a kind the mode hides.
            if (shortSide ? shortAllowed : longAllowed) {
                int x = ix;
                int y = iy;
                // Turns the side into a seam's grid position. In a wide cell at column 2, row 1,
                // FarShort means the vertical seam at x = 3, y = 1, and FarLong the horizontal one
                // at x = 2, y = 2.
                bool const vertical = shortSide ? wide : !wide;
                if (side == CellSide::FarShort)
                    (wide ? x : y) += 1;
                else if (side == CellSide::FarLong)
                    (wide ? y : x) += 1;
                for (IvraSeam const& seam : fixture.items->seams()) {
                    if (seam.x != x || seam.y != y || seam.vertical != vertical)
                        continue;
                    // Reading the size creates an entry for the fixture if there was none; the
                    // erase at the end of the loop removes it should it stay empty.
                    std::size_t const before = hits[fixtureId].size();
                    appendWithTwin(hits, fixtureId, seam.id, true);
                    appended = appended || hits[fixtureId].size() != before;
                }
            }
        }
        if (bits & 0x1) {
            QPointF const local = fixture.item->sceneTransform().inverted().map(scenePos);
            QRectF const bounds = fixture.item->boundingRect();
            for (IvraModule const& module : fixture.items->modules()) {
                // QRectF::contains includes the edges, so a point exactly on the border of two
                // modules lists both.
                QRectF const cell(bounds.left() + module.x * cw, bounds.top() + module.y * ch, cw, ch);
                if (cell.contains(local)) {
                    hits[fixtureId].push_back(module.id);
                    appended = true;
                }
            }
        }
        if ((bits & 0x2) && fixture.items->panel().id != -1) {
            hits[fixtureId].push_back(fixture.items->panel().id);
            appended = true;
        }
        if (hits.count(fixtureId) && hits[fixtureId].empty())
            hits.erase(fixtureId);
    }
    // The fallback depends on what this call added, not on whether `hits` is empty, as the caller
    // may pass a map that already has entries.
    if (!appended && (bits & ivraHitsSeamBits))
        nearestSeam(scenePos, hits);
}

void HalcyteIvraModeTool::nearestSeam(QPointF const& scenePos, FixtureToIvraMap& hits)
{
    QGraphicsScene const& scene = *m_scene->scene();
    double const x = scenePos.x();
    double const y = scenePos.y();
    // The diamond reaches 100 scene units each way and only picks candidate fixtures. The seam
    // chosen may lie farther off, as the distance itself has no limit.
    QPolygonF const diamond({QPointF(x, y - 100), QPointF(x + 100, y), QPointF(x, y + 100), QPointF(x - 100, y)});
    double best = std::numeric_limits<double>::max();
    unsigned int bestFixture = 0;
    int bestSeam = -1;
    for (QGraphicsItem* const graphicsItem :
         scene.items(diamond, Qt::IntersectsItemShape, Qt::DescendingOrder, ivraHitsViewTransform(scene))) {
        IvraHitsFixture fixture;
        // Unlike the point test, root nodes and sub-devices take part here.
        if (!ivraHitsCounted(graphicsItem, false, fixture))
            continue;
        QTransform const toScene = fixture.item->sceneTransform();
        QRectF const bounds = fixture.item->boundingRect();
        for (IvraSeam const& seam : fixture.items->seams()) {
            // The visible flag follows the mode, so this keeps seams of kinds not shown from being
            // picked.
            if (!seam.visible)
                continue;
            QPointF const p1(bounds.left() + seam.x * fixture.cw, bounds.top() + seam.y * fixture.ch);
            QPointF const p2 = p1 + (seam.vertical ? QPointF(0, fixture.ch) : QPointF(fixture.cw, 0));
            double const distance = ivraHitsSegmentDistance(scenePos, toScene.map(p1), toScene.map(p2));
            // On equal distances the first seam stays, which is the one on the topmost fixture.
            if (distance < best) {
                best = distance;
                bestFixture = fixture.item->fixtureId();
                bestSeam = seam.id;
            }
        }
    }
    if (bestSeam >= 0)
        appendWithTwin(hits, bestFixture, bestSeam, false);
}

void HalcyteIvraModeTool::hitTest(QRectF const& rect, QPointF const& scenePos, FixtureToIvraMap& hits)
{
    QGraphicsScene const& scene = *m_scene->scene();
    int const bits = int(m_mode);
    Qt::ItemSelectionMode const selMode =
        CanvasScenePrivate::selectionModeToQt(m_selectionMode, m_scene->pressScenePos, scenePos);
    bool const contains = selMode == Qt::ContainsItemBoundingRect;
    auto const selects = [&rect, contains](QRectF const& target) {
        return contains ? rect.contains(target) : rect.intersects(target);
    };
    // A panel is hit as a whole, so the fixture itself must pass the selection mode. Seams and
    // modules are tested one by one below; there, touching the fixture is enough, or a rectangle
    // drawn inside a large fixture would find nothing.
    Qt::ItemSelectionMode const itemMode = (bits & 0x2) ? selMode : Qt::IntersectsItemShape;
    for (QGraphicsItem* const graphicsItem :
         scene.items(rect, itemMode, Qt::DescendingOrder, ivraHitsViewTransform(scene))) {
        IvraHitsFixture fixture;
        if (!ivraHitsCounted(graphicsItem, true, fixture))
            continue;
        unsigned int const fixtureId = fixture.item->fixtureId();
        QTransform const t = fixture.item->sceneTransform();
        QRectF const bounds = fixture.item->boundingRect();
        double const cw = fixture.cw;
        double const ch = fixture.ch;
        if (bits & ivraHitsSeamBits) {
            for (IvraSeam const& seam : fixture.items->seams()) {
                if (!seam.visible || !seam.enabled)
                    continue;
                QPointF const g(bounds.left() + seam.x * cw, bounds.top() + seam.y * ch);
                // A seam has no width, and QRectF finds no overlap with an empty rectangle, so it
                // is tested as a strip 0.01 wide on either side. For a vertical seam at x = 200, a
                // selection ending at 200 meets the strip from 199.99 but not the one to 200.01.
                QPointF const end1 = seam.vertical ? g + QPointF(0.01, ch) : g + QPointF(cw, 0.01);
                QPointF const end2 = seam.vertical ? g + QPointF(-0.01, ch) : g + QPointF(cw, -0.01);
                // Rotated or mirrored fixtures can swap the mapped corners, hence the normalizing.
                if (selects(QRectF(t.map(g), t.map(end1)).normalized())
                    || selects(QRectF(t.map(g), t.map(end2)).normalized()))
                    hits[fixtureId].push_back(seam.id);
            }
        } else if (bits & 0x1) {
            for (IvraModule const& module : fixture.items->modules()) {
                QPointF const g(bounds.left() + module.x * cw, bounds.top() + module.y * ch);
                if (selects(QRectF(t.map(g), t.map(g + QPointF(cw, ch))).normalized()))
                    hits[fixtureId].push_back(module.id);
            }
        } else if ((bits & 0x2) && fixture.items->panel().id != -1) {
            hits[fixtureId].push_back(fixture.items->panel().id);
        }
    }
}
