#include <gorvik_core/math/triangle.h>

#include <gtest/gtest.h>

namespace {

TEST(Triangle, ContainsPointsInsideAndOnItsEdgesInEitherOrientation)
{
    QPointF const a(0, 0);
    QPointF const b(10, 0);
    QPointF const c(0, 10);
    struct Case {
        QPointF p;
        bool inside;
    };
    Case const cases[] = {
        {{2, 2}, true},  {{0, 0}, true},   {{5, 5}, true},   {{5, 0}, true},  {{0, 10}, true},
        {{6, 6}, false}, {{-1, 1}, false}, {{1, -1}, false}, {{11, 0}, false},
    };
    for (Gorvik::Triangle const& triangle : {Gorvik::Triangle(a, b, c), Gorvik::Triangle(a, c, b)}) {
        for (Case const& k : cases) {
            SCOPED_TRACE(testing::Message() << '(' << k.p.x() << ", " << k.p.y() << ')');
            EXPECT_EQ(triangle.contains(k.p), k.inside);
        }
    }
}

TEST(Triangle, BoundsPointsToTheNearestEdge)
{
    Gorvik::Triangle const triangle(QPointF(0, 0), QPointF(10, 0), QPointF(0, 10));
    struct Case {
        char const* name;
        QPointF p;
        QPointF expected;
    };
    Case const cases[] = {
        {"inside stays", {2, 3}, {2, 3}},
        {"below the first edge", {4, -3}, {4, 0}},
        {"beyond the slanted edge", {6, 6}, {5, 5}},
        {"left of the last edge", {-2, 7}, {0, 7}},
        {"beyond a corner", {-3, -3}, {0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF const bound = triangle.boundPointTo(c.p);
        EXPECT_DOUBLE_EQ(bound.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(bound.y(), c.expected.y());
    }
}

TEST(Triangle, GivesItsCornersByIndex)
{
    Gorvik::Triangle const triangle(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6));
    EXPECT_EQ(triangle[0], QPointF(1, 2));
    EXPECT_EQ(triangle[1], QPointF(3, 4));
    EXPECT_EQ(triangle[2], QPointF(5, 6));
    EXPECT_DEATH(triangle[3], "Error index must be between 0 and 2 inclusive at line [0-9]+ in file "
                              "gorvik_core/math/triangle");
}

} // namespace
