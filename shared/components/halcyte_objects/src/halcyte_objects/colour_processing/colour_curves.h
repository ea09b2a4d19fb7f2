#pragma once

#include <gorvik_core/math/curve_control_point.h>

#include <array>
#include <vector>

class InStream;
class OutStream;

// The four tone curves of a preset: master, red, green, blue. Each keeps its
// points in the order given (the editor supplies them in ascending x). A
// plain value.
class ColourCurves
{
public:
    // A fixed type: curve numbers come from models as int, and another value
    // is valid and names no curve.
    enum Curve : int {
        Master = 0,
        Red = 1,
        Green = 2,
        Blue = 3,
    };
    static constexpr int CurveCount = 4;
    using Points = std::vector<CurveControlPoint>;

    // Disabled, each curve (0, 0) then (1, 1).
    ColourCurves();

    static unsigned int _getClassTag() { return 204; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    void resetToDefaults();

    // A curve outside 0 to 3 has no points (a shared empty list) and ignores
    // changes.
    Points const& getControlPoints(Curve curve) const;
    void setControlPoints(Curve curve, Points const& points);

    // The flag, then each curve as a vector of x, y doubles, master first.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool enabled = false;

private:
    friend bool operator==(ColourCurves const& a, ColourCurves const& b);

    std::array<Points, CurveCount> m_curves;
};

bool operator!=(ColourCurves const& a, ColourCurves const& b);
