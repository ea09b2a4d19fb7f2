/*
 * Keeps four editable spline curves and a fixed diagonal, and sends point edits to the edit preset
 * as commands. An edit changes the model's own curve first and then runs a command with that
 * curve's whole point list. Preset changes come back through refreshCurves, which passes over
 * curves that are already equal. Added and moved points have x clamped to keep their distance from
 * the neighbours, and dragKey supplies the key that joins the moves of one drag.
 */
#include "colour_curve_model.h"

#include <commands/archive_command.h>
#include <commands/colour/set_colour_curves_control_points_command.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/colour_processing/colour_curves.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace {

// Gives null for a missing preset or one without a colour part; the callers then leave the curves
// as they are.
ColourCurves const* colourCurvesOfEditPreset(Preset const* preset)
{
    ColourPreset const* const colour = preset ? preset->colourPreset() : nullptr;
    return colour ? &colour->colourCurves : nullptr;
}

// The index is cast to a stored curve, so it must be below referenceCurve; the public edit methods
// check that first.
bool runColourCurveCommand(uint curveIndex, ColourCurves::Points const& points, quint32 mergeKey)
{
    return ArchiveCommand::execute(
        std::make_unique<SetColourCurvesControlPointsCommand>(ColourCurves::Curve(curveIndex), points, mergeKey));
}

} // namespace

ColourCurveModel::ColourCurveModel(QObject* parent)
    : AbstractCurveModel(parent)
    , m_curves{{CubicSplineCurve(), CubicSplineCurve(), CubicSplineCurve(), CubicSplineCurve(),
                CubicSplineCurve{{0.0, 0.0}, {1.0, 1.0}}}}
{
    // The lambda shares ownership of the timer, which therefore lives as long as any copy of the
    // clock.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    m_clock = [elapsed] { return elapsed->elapsed(); };
}

ColourCurveModel::~ColourCurveModel() = default;

void ColourCurveModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ColourCurveModel::onProjectOpened()
{
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    if (ColourCurves const* curves = colourCurvesOfEditPreset(preset.get()))
        refreshCurves(*curves);
}

void ColourCurveModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    if (ColourCurves const* curves
        = colourCurvesOfEditPreset(dynamic_cast<Preset const*>(signal.newObject.object())))
        refreshCurves(*curves);
}

void ColourCurveModel::refreshCurves(ColourCurves const& curves)
{
    // The loop stops short of the diagonal, which has no stored counterpart.
    for (uint index = 0; index < referenceCurve; ++index) {
        ColourCurves::Points const& stored = curves.getControlPoints(ColourCurves::Curve(index));
        // After an edit made here the stored points come back equal, so the view gets no second
        // signal for it.
        if (m_curves[index].controlPoints() == stored)
            continue;
        m_curves[index].setControlPoints(stored);
        emit curveChanged(index);
    }
}

uint ColourCurveModel::getCurveCount() const
{
    return curveCount;
}

CubicSplineCurve const* ColourCurveModel::getCurve(uint curveIndex) const
{
    return curveIndex < curveCount ? &m_curves[curveIndex] : nullptr;
}

CubicSplineCurve* ColourCurveModel::getCurve(uint curveIndex)
{
    return curveIndex < curveCount ? &m_curves[curveIndex] : nullptr;
}

QColor ColourCurveModel::getCurveColour(uint curveIndex) const
{
    switch (curveIndex) {
    case 0:
        return Qt::white;
    case 1:
        return Qt::red;
    case 2:
        return HalcyteColours::dullGreen;
    case 3:
        return Qt::blue;
    case referenceCurve:
        return HalcyteColours::midLightGrey;
    default:
        return QColor();
    }
}

Qt::PenStyle ColourCurveModel::getCurveStyle(uint curveIndex) const
{
    if (curveIndex == referenceCurve)
        return Qt::DashLine;
    return curveIndex < curveCount ? Qt::SolidLine : Qt::NoPen;
}

ColourCurveModel::Range ColourCurveModel::rangeBetween(CurveControlPoint const* left, CurveControlPoint const* right)
{
    // Neighbours at 0.2 and 0.5 leave 0.262 to 0.438. Neighbours at 0.3 and 0.4 would give 0.362
    // to 0.338, which counts as empty. A missing neighbour leaves that side open to 0 or 1.
    return Range{left ? left->x + minimumSpacing : 0.0, right ? right->x - minimumSpacing : 1.0};
}

uint ColourCurveModel::addCurveControlPoint(uint curveIndex, CurveControlPoint const& point)
{
    if (curveIndex >= referenceCurve)
        return 0xFFFFFFFFu;
    CubicSplineCurve& curve = m_curves[curveIndex];
    CubicSplineCurve::Points const& points = curve.controlPoints();
    if (points.size() >= maximumPoints)
        return 0xFFFFFFFFu;
    CurveControlPoint placed = point;
    if (!points.empty()) {
        // Finds the first point not left of the new one, which relies on the points being sorted
        // by x. A point at the same x counts as the right neighbour, so the new one lands before
        // it.
        auto const right = std::find_if(
            points.begin(), points.end(), [&point](CurveControlPoint const& p) { return !(p.x < point.x); });
        CurveControlPoint const* const rightPoint = right == points.end() ? nullptr : &*right;
        CurveControlPoint const* const leftPoint = right == points.begin() ? nullptr : &*(right - 1);
        Range const range = rangeBetween(leftPoint, rightPoint);
        // This has to come before the clamp, as std::clamp is undefined when the lower bound
        // exceeds the upper.
        if (range.empty())
            return 0xFFFFFFFFu;
        placed.x = std::clamp(point.x, range.lower, range.upper);
    }
    auto const index = uint(curve.addControlPoint(placed));
    if (!runColourCurveCommand(curveIndex, curve.controlPoints(), 0xFFFFFFFFu))
        return 0xFFFFFFFFu;
    emit curveChanged(curveIndex);
    return index;
}

// The pause is measured from the last move, so a long steady drag keeps one key. Moves at 0, 400
// and 900 ms share key 1; one at 1900 ms comes 1000 ms later, ends the drag and starts another.
// Both steps raise the id, so the next key is 3; keys need only differ.
quint32 ColourCurveModel::dragKey(uint curveIndex, uint pointIndex)
{
    qint64 const now = m_clock();
    // A pause of a second ends the drag, as if a timer restarted on every
    // move had run out.
    if (m_dragActive && now - m_lastMove >= dragPauseMs) {
        m_dragActive = false;
        ++m_dragId;
    }
    // Going to another point or curve starts a new key even without a pause.
    if (!m_dragActive || curveIndex != m_dragCurve || pointIndex != m_dragPoint) {
        m_dragCurve = curveIndex;
        m_dragPoint = pointIndex;
        m_dragActive = true;
        ++m_dragId;
    }
    m_lastMove = now;
    return m_dragId;
}

void ColourCurveModel::moveCurveControlPoint(uint curveIndex, uint pointIndex, CurveControlPoint const& point)
{
    if (curveIndex >= referenceCurve)
        return;
    CubicSplineCurve& curve = m_curves[curveIndex];
    CubicSplineCurve::Points const& points = curve.controlPoints();
    if (pointIndex >= points.size())
        return;
    Range const range = rangeBetween(pointIndex > 0 ? &points[pointIndex - 1] : nullptr,
                                     pointIndex + 1 < points.size() ? &points[pointIndex + 1] : nullptr);
    if (range.empty())
        return;
    // Because x cannot pass a neighbour, the point keeps its index for the whole drag, and dragKey
    // keeps seeing the same point. Only x is limited here; y goes through as given.
    curve.setControlPoint(pointIndex, CurveControlPoint{std::clamp(point.x, range.lower, range.upper), point.y});
    runColourCurveCommand(curveIndex, curve.controlPoints(), dragKey(curveIndex, pointIndex));
    emit curveChanged(curveIndex);
}

bool ColourCurveModel::removeCurveControlPoint(uint curveIndex, uint pointIndex)
{
    // The curve index is tested first, so m_curves is not read for an index out of range.
    if (curveIndex >= referenceCurve || pointIndex >= m_curves[curveIndex].controlPoints().size())
        return false;
    m_curves[curveIndex].removeControlPoint(pointIndex);
    runColourCurveCommand(curveIndex, m_curves[curveIndex].controlPoints(), 0xFFFFFFFFu);
    emit curveChanged(curveIndex);
    return true;
}
