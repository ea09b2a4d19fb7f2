#pragma once

#include <gorvik_core/math/cubic_spline_curve.h>
#include <gorvik_widgets/models/abstract_curve_model.h>

#include <QtGlobal>

#include <array>
#include <functional>

class ColourCurves;
namespace Archive {
class ObjectChangeSignal;
}

// The edit preset's four colour curves (0 master, drawn white; 1 red; 2
// green; 3 blue) and a dashed reference diagonal (4) for the curve view.
// Every accepted point edit is an undoable command; the moves of one point
// with pauses shorter than a second are one undo step. The model's curves
// follow the edit preset through the hooks its platform configuration calls;
// a refused edit stays on screen until the next change of the edit preset.
// The diagonal is a fixed reference: edits of it are refused. GUI thread
// only.
class ColourCurveModel : public AbstractCurveModel
{
public:
    static constexpr uint curveCount = 5;
    static constexpr uint referenceCurve = 4;
    static constexpr uint maximumPoints = 9;
    static constexpr double minimumSpacing = 0.062;
    // A pause in a drag at least this long starts a new undo step.
    static constexpr qint64 dragPauseMs = 1000;
    using Clock = std::function<qint64()>;

    explicit ColourCurveModel(QObject* parent);
    ~ColourCurveModel() override;

    void onProjectOpened();
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    // Takes over each stored curve that differs from the model's and signals it.
    void refreshCurves(ColourCurves const& curves);

    uint getCurveCount() const override;
    CubicSplineCurve const* getCurve(uint curveIndex) const override;
    CubicSplineCurve* getCurve(uint curveIndex);
    QColor getCurveColour(uint curveIndex) const override;
    Qt::PenStyle getCurveStyle(uint curveIndex) const override;
    uint addCurveControlPoint(uint curveIndex, CurveControlPoint const& point) override;
    void moveCurveControlPoint(uint curveIndex, uint pointIndex, CurveControlPoint const& point) override;
    bool removeCurveControlPoint(uint curveIndex, uint pointIndex) override;

    // Milliseconds of a monotonic clock, for telling drag pauses; tests set
    // their own.
    void setClock(Clock clock);

private:
    struct Range {
        double lower;
        double upper;
        bool empty() const { return lower > 1.0 || upper < 0.0 || lower > upper; }
    };
    // Where x may go between the neighbours (null when none).
    static Range rangeBetween(CurveControlPoint const* left, CurveControlPoint const* right);
    // The merge key of a move of the point, starting a new drag where due.
    quint32 dragKey(uint curveIndex, uint pointIndex);

    std::array<CubicSplineCurve, curveCount> m_curves;
    quint32 m_dragId = 0;
    bool m_dragActive = false;
    uint m_dragCurve = 0;
    uint m_dragPoint = 0;
    qint64 m_lastMove = 0;
    Clock m_clock;
};
