#pragma once

#include "abstract_spline_curve.h"

// A natural cubic spline through the control points, flat outside them. The
// second derivatives are computed on the first interpolation after a change.
// Points of equal x (which only setControlPoints lets in) make a step: the
// curve takes the first point's y at that x and the last one's just after.
// Not safe for concurrent use: interpolate fills a cache.
class CubicSplineCurve : public AbstractSplineCurve
{
public:
    CubicSplineCurve() = default;
    CubicSplineCurve(std::initializer_list<CurveControlPoint> points);

    double interpolate(double x) const override;

    unsigned long addControlPoint(CurveControlPoint const& point) override;
    void removeControlPoint(unsigned long index) override;
    unsigned long setControlPoint(unsigned long index, CurveControlPoint const& point) override;
    void clear() override;
    // Keeps the cache when the points are the ones held already.
    void setControlPoints(Points const& points) override;

    bool hasCachedDerivatives() const { return m_cacheValid; }

private:
    void computeSecondDerivatives() const;

    mutable std::vector<double> m_secondDerivatives;
    mutable bool m_cacheValid = false;
};
