#include <halcyte_objects/colour/gamut.h>

#include "colour_test_helpers.h"

#include <halcyte_objects/colour/ab.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using ColourApi::AB;

AB const white{0.2, 0.45};

// A square of half-width 0.1 around the white, counter-clockwise from the
// lower right.
std::vector<AB> square()
{
    return {{0.3, 0.35}, {0.3, 0.55}, {0.1, 0.55}, {0.1, 0.35}};
}

TEST(Gamut, DistanceAlongTheRayFromTheWhite)
{
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        std::vector<AB> gamut;
        AB point;
        double distance;
    };
    Case const cases[] = {
        {"White", square(), white, 0.0},
        {"HalfwayRight", square(), {0.25, 0.45}, 0.5},
        {"OnTheTopEdge", square(), {0.2, 0.55}, 1.0},
        {"TwiceOutLeft", square(), {0.0, 0.45}, 2.0},
        {"Below", square(), {0.2, 0.30}, 1.5},
        // The first vertex lies below the white: the walk crosses 2 pi.
        {"PastTheFirstVertex", square(), {0.35, 0.32}, 1.5},
        {"BeforeTheFirstVertex", square(), {0.34, 0.29}, 1.6},
        {"JustBelowRight", square(), {0.25, 0.449}, 0.5},
        {"Triangle", {{0.4, 0.45}, {0.1, 0.65}, {0.1, 0.25}}, {0.3, 0.45}, 0.5},
        {"TwoVertices", {{0.3, 0.45}, {0.2, 0.55}}, {0.225, 0.475}, 0.5},
        {"OneVertex", {{0.3, 0.45}}, {0.25, 0.45}, inf},
        {"NoVertices", {}, white, inf},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        double const d = ColourApi::distanceFromWhitePoint(white, c.gamut, c.point);
        if (std::isinf(c.distance))
            EXPECT_EQ(d, c.distance);
        else
            EXPECT_NEAR(d, c.distance, 1e-9);
    }
}

TEST(Gamut, LimitPullsOutsidePointsJustInside)
{
    AB inside{0.25, 0.5};
    EXPECT_TRUE(ColourApi::limitToGamut(white, square(), inside));
    EXPECT_EQ(inside.a, 0.25);
    EXPECT_EQ(inside.b, 0.5);

    AB outside{0.0, 0.45};
    EXPECT_FALSE(ColourApi::limitToGamut(white, square(), outside));
    EXPECT_NEAR(outside.a, 0.2 - 0.1 / 1.00001, 1e-12);
    EXPECT_NEAR(outside.b, 0.45, 1e-12);
    EXPECT_LT(ColourApi::distanceFromWhitePoint(white, square(), outside), 1.0);

    AB onWhite = white;
    EXPECT_TRUE(ColourApi::limitToGamut(white, square(), onWhite));
}

TEST(Gamut, WithoutAPolygonEveryPointMovesOntoTheWhite)
{
    AB point{0.25, 0.45};
    EXPECT_FALSE(ColourApi::limitToGamut(white, {{0.3, 0.45}}, point));
    EXPECT_EQ(point.a, white.a);
    EXPECT_EQ(point.b, white.b);
}

} // namespace
