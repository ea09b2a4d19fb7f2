/*
 * Replaces the points of one colour curve and, where needed, switches the curves on in the same
 * step. prepare() checks the list and notes whether the switch is needed; archiveEdit() swaps
 * points and switch with the preset, so each run reverses the one before.
 */
#include <commands/colour/set_colour_curves_control_points_command.h>

#include <commands/colour/colour_command_support_p.h>

#include <QObject>

#include <utility>

SetColourCurvesControlPointsCommand::SetColourCurvesControlPointsCommand(
    ColourCurves::Curve curve, ColourCurves::Points const& points, quint32 mergeKey)
    : ArchiveCommand([] { return QObject::tr("Set Colour Curves Control Points"); })
    , m_curve(curve)
    , m_points(points)
    , m_mergeKey(mergeKey)
{
}

bool SetColourCurvesControlPointsCommand::validPoints(ColourCurves::Points const& points)
{
    if (points.size() < minimumPoints || points.size() > maximumPoints)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        CurveControlPoint const& point = points[i];
        // Written so that a value that is not a number fails.
        if (!(point.x >= 0.0 && point.x <= 1.0 && point.y >= 0.0 && point.y <= 1.0))
            return false;
        // The first point has no predecessor. Neighbours at x 0.50 and 0.56 are refused, as 0.06
        // is below the minimum; equal or falling x values fail as well.
        if (i > 0 && !(point.x - points[i - 1].x >= minimumSpacing))
            return false;
    }
    return true;
}

bool SetColourCurvesControlPointsCommand::prepare()
{
    if (m_curve < ColourCurves::Master || m_curve > ColourCurves::Blue || !validPoints(m_points))
        return false;
    Archive::ConstObjectPtr<Preset> const preset = ColourCommandSupport::committedEditPreset();
    ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
    if (!colour)
        return false;
    // Left empty when the curves are already on, so that undo does not switch them off.
    if (!colour->colourCurves.enabled)
        m_enabled = true;
    // Unchanged points are refused even if the curves are off, so this command cannot be used just
    // to switch them on.
    return !(colour->colourCurves.getControlPoints(m_curve) == m_points);
}

int SetColourCurvesControlPointsCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

// Nothing is taken over from the newer command: this one already holds the points from before its
// own run and, if it switched the curves on, the old switch state.
bool SetColourCurvesControlPointsCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<SetColourCurvesControlPointsCommand const*>(other);
    return newer && m_mergeKey != 0xFFFFFFFF && newer->m_mergeKey == m_mergeKey;
}

void SetColourCurvesControlPointsCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    ColourCurves& curves = ColourCommandSupport::modifiedColour(preset).colourCurves;
    // Copied out first, because the next line overwrites the stored points.
    ColourCurves::Points kept = curves.getControlPoints(m_curve);
    curves.setControlPoints(m_curve, m_points);
    m_points = std::move(kept);
    if (m_enabled)
        std::swap(curves.enabled, *m_enabled);
}
