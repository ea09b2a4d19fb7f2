#include <gorvik_core/math/point_to_line_distance.h>

#include <gtest/gtest.h>

namespace {

TEST(PointToLineDistance, FindsTheClosestPointOfTheSegment)
{
    struct Case {
        char const* name;
        QPointF p;
        QPointF a;
        QPointF b;
        double t;
        double distance;
        QPointF closest;
    };
    Case const cases[] = {
        {"above the middle", {5, 5}, {0, 0}, {10, 0}, 0.5, 5, {5, 0}},
        {"before the start", {-5, 0}, {0, 0}, {10, 0}, 0, 5, {0, 0}},
        {"beyond the end", {13, 4}, {0, 0}, {10, 0}, 1, 5, {10, 0}},
        {"on the segment", {2, 2}, {0, 0}, {4, 4}, 0.5, 0, {2, 2}},
        {"degenerate segment", {3, 4}, {0, 0}, {0, 0}, 0, 5, {0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Gorvik::PointToLineDistance const d(c.p, c.a, c.b);
        EXPECT_DOUBLE_EQ(d.t(), c.t);
        EXPECT_DOUBLE_EQ(d.distance(), c.distance);
        EXPECT_DOUBLE_EQ(d.closestPoint().x(), c.closest.x());
        EXPECT_DOUBLE_EQ(d.closestPoint().y(), c.closest.y());
    }
}

} // namespace
