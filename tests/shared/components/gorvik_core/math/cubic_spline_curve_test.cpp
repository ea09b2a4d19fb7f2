/*
 * Exercises edits to a curve's control points, its evaluation, and the derivative cache between
 * the two. Construction and single-point edits keep the points sorted with one per x, while
 * replacing the whole list takes them as given, even with shared or falling x. Evaluating fills
 * the cache, which must last until an edit really changes the points; kept any longer, it would
 * mix old derivatives with new points.
 */
#include <gorvik_core/math/cubic_spline_curve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Found by argument-dependent lookup, beside the point type.
void PrintTo(CurveControlPoint const& p, std::ostream* os)
{
    *os << '(' << p.x << ", " << p.y << ')';
}

namespace {

std::vector<CurveControlPoint> points(CubicSplineCurve const& curve)
{
    return curve.controlPoints();
}

TEST(CubicSplineCurve, ConstructionSortsAndKeepsOnePointPerX)
{
    EXPECT_EQ(points(CubicSplineCurve{{1, 1}, {0, 0}}), (std::vector<CurveControlPoint>{{0, 0}, {1, 1}}));
    CubicSplineCurve const duplicate{{0, 0}, {1, 1}, {1, 5}};
    ASSERT_EQ(duplicate.controlPoints().size(), 2u);
    // Only x is checked, which leaves open whether y = 1 or y = 5 survives.
    EXPECT_EQ(duplicate.controlPoints()[0].x, 0.0);
    EXPECT_EQ(duplicate.controlPoints()[1].x, 1.0);
}

TEST(CubicSplineCurve, AddReplacesAPointOfTheSameXAndInsertsOthersInOrder)
{
    CubicSplineCurve curve{{0, 0}, {1, 1}};
    EXPECT_EQ(curve.addControlPoint({0.5, 2}), 1u);
    EXPECT_EQ(curve.addControlPoint({0.5, 3}), 1u);
    EXPECT_EQ(points(curve), (std::vector<CurveControlPoint>{{0, 0}, {0.5, 3}, {1, 1}}));
    EXPECT_EQ(curve.addControlPoint({-1, 4}), 0u);
    EXPECT_EQ(curve.addControlPoint({9, 4}), 4u);
}

TEST(CubicSplineCurve, SetControlPointMovesThePointToItsNewPlace)
{
    CubicSplineCurve curve{{0, 0}, {1, 1}, {2, 0}};
    // The returned index is where the point ends up: once x = 0 is taken out, x = 1 moves to index
    // 0 and 1.5 follows it. An index past the end comes back unchanged and adds nothing.
    EXPECT_EQ(curve.setControlPoint(0, {1.5, 7}), 1u);
    EXPECT_EQ(points(curve), (std::vector<CurveControlPoint>{{1, 1}, {1.5, 7}, {2, 0}}));
    EXPECT_EQ(curve.setControlPoint(3, {5, 5}), 3u);
    EXPECT_EQ(curve.controlPoints().size(), 3u);
}

TEST(CubicSplineCurve, InterpolatesANaturalSplineAndStaysFlatOutsideThePoints)
{
    struct Case {
        char const* name;
        std::vector<CurveControlPoint> points;
        double x;
        double y;
    };
    // A natural spline has zero second derivative at both ends. For the three-point hill the
    // middle one is -3, so at 0.5 the chord value 0.5 gains 3 * 0.375 / 6 = 0.1875, giving 0.6875.
    // A shared x splits the curve into separate runs, so a run of only two points is straight.
    Case const cases[] = {
        {"on a point", {{0, 0}, {1, 1}, {2, 0}}, 1.0, 1.0},
        {"between points", {{0, 0}, {1, 1}, {2, 0}}, 0.5, 0.6875},
        {"symmetric", {{0, 0}, {1, 1}, {2, 0}}, 1.5, 0.6875},
        {"before the start", {{0, 0}, {1, 1}, {2, 0}}, -1.0, 0.0},
        {"beyond the end", {{0, 0}, {1, 1}, {2, 0}}, 3.0, 0.0},
        {"two points are a line", {{0, 1}, {4, 3}}, 1.0, 1.5},
        {"one point everywhere", {{2, 7}}, -5.0, 7.0},
        {"one point beyond", {{2, 7}}, 5.0, 7.0},
        {"no points", {}, 0.3, 0.0},
        {"step at a shared x takes the first", {{0, 0}, {1, 1}, {1, 5}, {2, 0}}, 1.0, 1.0},
        {"step at a shared x then the last", {{0, 0}, {1, 1}, {1, 5}, {2, 0}}, 1.0 + 1e-9, 5.0},
        {"before a step the left run is a line", {{0, 0}, {1, 1}, {1, 5}, {2, 0}}, 0.5, 0.5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CubicSplineCurve curve;
        curve.setControlPoints(c.points);
        double const y = curve.interpolate(c.x);
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_NEAR(y, c.y, 1e-6);
    }
}

TEST(CubicSplineCurve, PointsAsStoredNeverGiveNonFiniteValues)
{
    // Stored curves are taken as they come: shared and falling x values.
    std::vector<CurveControlPoint> const stored[] = {
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}},
        {{2, 0}, {1, 1}, {1, 3}, {0, 4}},
        {{0, 0}, {1, 1}, {1, 1}, {1, 2}, {2, 0}},
    };
    for (auto const& pts : stored) {
        CubicSplineCurve curve;
        curve.setControlPoints(pts);
        // Steps of 0.125 are exact in binary, so x lands right on the shared values 0 and 1, where
        // an interval of zero width could lead to a division by zero.
        for (double x = -0.5; x <= 2.5; x += 0.125)
            EXPECT_TRUE(std::isfinite(curve.interpolate(x))) << "x = " << x;
    }
}

TEST(CubicSplineCurve, ChangesDropTheDerivativeCacheOnlyWhenThePointsChange)
{
    CubicSplineCurve curve{{0, 0}, {1, 1}, {2, 0}};
    auto const warm = [&] {
        curve.interpolate(0.5);
        return curve.hasCachedDerivatives();
    };
    ASSERT_TRUE(warm());
    curve.removeControlPoint(5);
    EXPECT_TRUE(curve.hasCachedDerivatives());
    curve.setControlPoint(3, {9, 9});
    EXPECT_TRUE(curve.hasCachedDerivatives());
    curve.setControlPoints(curve.controlPoints());
    EXPECT_TRUE(curve.hasCachedDerivatives());

    curve.setControlPoints({{0, 0}, {1, 1}, {2, 1}});
    EXPECT_FALSE(curve.hasCachedDerivatives());
    // Fresh derivatives give 1 + 1.5 * 0.375 / 6 = 1.09375; the -3 belonging to the old points
    // would give 1.1875.
    EXPECT_NEAR(curve.interpolate(1.5), 1.09375, 1e-9);
    curve.removeControlPoint(2);
    EXPECT_FALSE(curve.hasCachedDerivatives());
    EXPECT_NEAR(curve.interpolate(0.5), 0.5, 1e-9);
    ASSERT_TRUE(warm());
    curve.addControlPoint({3, 3});
    EXPECT_FALSE(curve.hasCachedDerivatives());
    ASSERT_TRUE(warm());
    curve.clear();
    EXPECT_FALSE(curve.hasCachedDerivatives());
    EXPECT_EQ(curve.interpolate(1.0), 0.0);
}

} // namespace
