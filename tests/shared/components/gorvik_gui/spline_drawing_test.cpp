/*
 * Checks how a cubic spline curve becomes a painter path inside a rectangle and how that path is
 * drawn. The path tests read the elements back one by one, and the drawing test renders into an
 * image and samples pixels.
 */
#include <gorvik_gui/spline_drawing.h>

#include <gorvik_core/math/cubic_spline_curve.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

TEST(SplineDrawing, PathHasOnePointPerColumnWithOneOnTheTopEdge)
{
    // The curve is y = x, sampled at column / width: column 1 of 4 gives 0.25, so y = 28 - 0.25 *
    // 8 = 26. Value 0 lies at top + height, 28, one below QRect::bottom().
    CubicSplineCurve const line{{0, 0}, {1, 1}};
    QPainterPath const path = Gorvik::cubicSplineCurvePath(line, QRect(10, 20, 4, 8));
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    struct Point {
        double x, y;
    };
    Point const expected[] = {{10, 28}, {11, 26}, {12, 24}, {13, 22}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(path.elementAt(i).isLineTo(), i > 0);
        EXPECT_DOUBLE_EQ(path.elementAt(i).x, expected[i].x);
        EXPECT_DOUBLE_EQ(path.elementAt(i).y, expected[i].y);
    }
}

TEST(SplineDrawing, ValuesOutsideZeroToOneAreClamped)
{
    // The value falls from 2 to -1: column 0 is clamped to 1 (y = 0), column 9 from about -0.7 to
    // 0 (y = 10).
    CubicSplineCurve const high{{0, 2}, {1, -1}};
    QPainterPath const path = Gorvik::cubicSplineCurvePath(high, QRect(0, 0, 10, 10));
    for (int i = 0; i < path.elementCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(path.elementAt(i).y, 0.0);
        EXPECT_LE(path.elementAt(i).y, 10.0);
    }
    EXPECT_DOUBLE_EQ(path.elementAt(0).y, 0.0);
    EXPECT_DOUBLE_EQ(path.elementAt(9).y, 10.0);
}

TEST(SplineDrawing, NarrowAndInvalidRectangles)
{
    CubicSplineCurve const line{{0, 0}, {1, 1}};
    QPainterPath const single = Gorvik::cubicSplineCurvePath(line, QRect(5, 5, 1, 10));
    ASSERT_EQ(single.elementCount(), 1);
    EXPECT_TRUE(single.elementAt(0).isMoveTo());
    EXPECT_TRUE(Gorvik::cubicSplineCurvePath(line, QRect(5, 5, 0, 10)).isEmpty());
    EXPECT_TRUE(Gorvik::cubicSplineCurvePath(line, QRect(5, 5, 10, -1)).isEmpty());
}

TEST(SplineDrawing, DrawsWithThePaintersPen)
{
    CubicSplineCurve const flat{{0, 0.5}, {1, 0.5}};
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::blue, 1));
        Gorvik::drawCubicSplineCurve(painter, flat, QRect(0, 0, 20, 20));
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 3), QColor(Qt::white));
}

} // namespace
