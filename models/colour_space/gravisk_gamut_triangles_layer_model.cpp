/*
 * Turns the gamuts of the selected fixture types into outlines for the chart and into point lists
 * for one colour. A selection change rebuilds m_selectedKeys and calls refresh(), while a change
 * of the state array calls refresh() with the keys as they are. Both refresh() and getPoints()
 * walk the archive through forEachSelectedGamut(), but refresh() drops duplicates and caches the
 * triangles, whereas getPoints() reads afresh at each call. The signal triangleCountChanged stands
 * for any change of the triangles, even when their number stays the same.
 */
#include "gravisk_gamut_triangles_layer_model.h"

#include <models/project/selected_objects.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Points by x, then y; triangles point by point from the first.
struct GamutTriangleLess {
    bool operator()(QPolygonF const& a, QPolygonF const& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](QPointF const& p, QPointF const& q) {
                                                // Coordinates are compared exactly, as the strict
                                                // order of a std::set needs. A first point of (0.64,
                                                // 0.33) sorts before (0.68, 0.32) by x alone; y
                                                // decides only between equal x.
                                                return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y());
                                            });
    }
};

// Visits the gamuts of the selected types' live states, in order; a type
// without a state is skipped.
void forEachSelectedGamut(std::vector<FixTemplateKey> const& keys,
                          std::function<void(GraviskGamut const&)> const& visit)
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    // Without a tracker nothing is visited, so callers end up with no triangles or points.
    if (!tracker)
        return;
    for (FixTemplateKey const& key : keys) {
        // The state's id is looked up from the key on each walk, so no ids need to be kept here.
        Archive::ConstObjectPtr<FixtureTemplateState> const state(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, tracker->getFixtureTemplateStateId(key),
                         Archive::CurrentDatabase));
        if (!state)
            continue;
        for (GraviskGamut const& gamut : state->discoveredGamuts())
            visit(gamut);
    }
}

} // namespace

GraviskGamutTrianglesLayerModel::GraviskGamutTrianglesLayerModel(QObject* parent)
    : GamutTrianglesLayerModel(parent)
    , m_selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID)
{
}

GraviskGamutTrianglesLayerModel::~GraviskGamutTrianglesLayerModel() = default;

unsigned int GraviskGamutTrianglesLayerModel::getTriangleCount() const
{
    return unsigned(m_triangles.size());
}

QString GraviskGamutTrianglesLayerModel::getTriangleText(unsigned int) const
{
    return QString();
}

QBrush GraviskGamutTrianglesLayerModel::getTriangleBrush(unsigned int) const
{
    return QBrush(Qt::NoBrush);
}

QPen GraviskGamutTrianglesLayerModel::getTrianglePen(unsigned int) const
{
    return QPen(QBrush(Qt::white), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPolygonF GraviskGamutTrianglesLayerModel::getTriangle(unsigned int index) const
{
    // An index past the end gives an empty polygon instead of reading outside the vector.
    return index < m_triangles.size() ? m_triangles[index] : QPolygonF();
}

// Nothing to load yet: the triangles come with the first selection.
void GraviskGamutTrianglesLayerModel::onProjectOpened() {}

void GraviskGamutTrianglesLayerModel::onProjectClosed()
{
    m_selection.clear();
    m_selectedKeys.clear();
    // The selection is cleared in any case, but the views hear of it only if triangles were shown.
    if (m_triangles.empty())
        return;
    m_triangles.clear();
    emit triangleCountChanged();
}

void GraviskGamutTrianglesLayerModel::handleSelectionChange(IdChangeSet const& deselected,
                                                            IdChangeSet const& selected)
{
    if (!m_selection.apply(deselected, selected))
        return;
    // The keys are rebuilt in the order of the selected objects, which getPoints() follows.
    m_selectedKeys.clear();
    for (Archive::ConstObjectPtr<FixtureTemplate> const& type : selectedObjects<FixtureTemplate>(m_selection))
        m_selectedKeys.push_back(type->key());
    refresh();
}

void GraviskGamutTrianglesLayerModel::onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const&)
{
    // The signal's content is not examined; refresh() finds out by itself whether a selected type
    // was affected.
    if (!m_selectedKeys.empty())
        refresh();
}

void GraviskGamutTrianglesLayerModel::refresh()
{
    std::set<QPolygonF, GamutTriangleLess> triangles;
    forEachSelectedGamut(m_selectedKeys, [&triangles](GraviskGamut const& gamut) {
        triangles.insert(QPolygonF({gamut.redTarget(), gamut.greenTarget(), gamut.blueTarget()}));
    });
    // Neither side holds duplicates, so equal sizes and every old triangle found in the new set
    // mean the same triangles. Old {A, B} against new {A, C} has equal sizes, but B is missing and
    // the refresh goes on.
    bool const same = triangles.size() == m_triangles.size()
                      && std::all_of(m_triangles.begin(), m_triangles.end(),
                                     [&triangles](QPolygonF const& t) { return triangles.count(t) != 0; });
    if (same)
        return;
    m_triangles.assign(triangles.begin(), triangles.end());
    emit triangleCountChanged();
}

std::vector<QPointF> GraviskGamutTrianglesLayerModel::getPoints(Gravisk::TargetColour colour) const
{
    std::vector<QPointF> points;
    forEachSelectedGamut(m_selectedKeys, [&points, colour](GraviskGamut const& gamut) {
        switch (colour) {
        case Gravisk::Red:
            points.push_back(gamut.redTarget());
            break;
        case Gravisk::Green:
            points.push_back(gamut.greenTarget());
            break;
        case Gravisk::Blue:
            points.push_back(gamut.blueTarget());
            break;
        // White and any other value of the colour give the white point.
        default:
            points.push_back(gamut.whiteTarget());
            break;
        }
    });
    return points;
}
