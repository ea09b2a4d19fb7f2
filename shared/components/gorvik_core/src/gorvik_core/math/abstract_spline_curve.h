#pragma once

#include "curve_control_point.h"

#include <initializer_list>
#include <vector>

// A curve through control points kept in increasing x, one point per x value,
// that maps an input value to an output value. Subclasses define the
// interpolation between the points. A plain value, usable on any thread.
class AbstractSplineCurve
{
public:
    using Points = std::vector<CurveControlPoint>;

    AbstractSplineCurve() = default;
    // Sorts the points by x and keeps one point per x value.
    AbstractSplineCurve(std::initializer_list<CurveControlPoint> points);
    virtual ~AbstractSplineCurve() = default;

    virtual double interpolate(double x) const = 0;

    // Replaces a point of exactly the same x, or inserts the point at its
    // place in x order. Returns the point's index.
    virtual unsigned long addControlPoint(CurveControlPoint const& point);
    // An index at or beyond the end is ignored.
    virtual void removeControlPoint(unsigned long index);
    // Moves the point at index to the new point's place; an index at or
    // beyond the end is ignored and returned unchanged. Returns the new index.
    virtual unsigned long setControlPoint(unsigned long index, CurveControlPoint const& point);
    virtual void clear();
    // Takes the points as given; callers pass them in strictly increasing x.
    virtual void setControlPoints(Points const& points);

    Points const& controlPoints() const { return m_points; }

    // The first point whose x is not less than the given point's x.
    Points::const_iterator lowerBound(CurveControlPoint const& point) const;
    Points::iterator lowerBound(CurveControlPoint const& point);

protected:
    AbstractSplineCurve(AbstractSplineCurve const&) = default;
    AbstractSplineCurve& operator=(AbstractSplineCurve const&) = default;

    Points m_points;
};
