#pragma once

// One control point of a response curve: input x, output y.
struct CurveControlPoint
{
    double x = 0.0;
    double y = 0.0;
};

inline bool operator==(CurveControlPoint const& a, CurveControlPoint const& b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator!=(CurveControlPoint const& a, CurveControlPoint const& b)
{
    return !(a == b);
}
