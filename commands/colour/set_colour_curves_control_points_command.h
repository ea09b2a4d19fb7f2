#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/colour_curves.h>

#include <QtGlobal>

#include <optional>

// Replaces the control points of one curve. The list must hold 2 to 9
// points within the unit square, each at least 0.062 in x above the one
// before; an invalid or unchanged list is refused. Editing curves that are
// switched off also switches them on, and undo off again. The steps of one
// drag (same merge key; 0xFFFFFFFF never merges) form one step.
class SetColourCurvesControlPointsCommand : public ArchiveCommand
{
public:
    static constexpr double minimumSpacing = 0.062;
    static constexpr std::size_t minimumPoints = 2;
    static constexpr std::size_t maximumPoints = 9;

    SetColourCurvesControlPointsCommand(
        ColourCurves::Curve curve, ColourCurves::Points const& points, quint32 mergeKey);

    // Whether a point list may be stored as a curve.
    static bool validPoints(ColourCurves::Points const& points);

    bool prepare() override;
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourCurves::Curve m_curve;
    ColourCurves::Points m_points;
    std::optional<bool> m_enabled;
    quint32 m_mergeKey;
};
