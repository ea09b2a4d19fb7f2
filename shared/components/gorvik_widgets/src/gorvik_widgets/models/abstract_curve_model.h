#pragma once

#include <QColor>
#include <QObject>

class CubicSplineCurve;
struct CurveControlPoint;

// The curves that a curve view shows and edits, owned by whoever owns the
// curves (such as a colour-correction model over the preset being edited).
// The model decides where points go: it may keep them apart or refuse them.
// It emits curveChanged for every accepted change and curveCountChanged when
// the set of curves changes, and it ignores curve and point indexes out of
// range, (uint)-1 included. GUI thread only.
class AbstractCurveModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual uint getCurveCount() const = 0;
    // Null when there is no such curve. The curve belongs to the model.
    virtual CubicSplineCurve const* getCurve(uint curveIndex) const = 0;
    virtual QColor getCurveColour(uint curveIndex) const = 0;
    // Qt::SolidLine for an existing curve, Qt::NoPen otherwise.
    virtual Qt::PenStyle getCurveStyle(uint curveIndex) const;

    // The point's index in the curve, or (uint)-1 when the model refuses it.
    virtual uint addCurveControlPoint(uint curveIndex, CurveControlPoint const& point) = 0;
    virtual void moveCurveControlPoint(uint curveIndex, uint pointIndex, CurveControlPoint const& point) = 0;
    // True when the point was removed.
    virtual bool removeCurveControlPoint(uint curveIndex, uint pointIndex) = 0;

signals:
    void curveCountChanged(uint count);
    void curveChanged(uint curveIndex);
};
