#include <widgets/canvas/scene/canvas_lines.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace CanvasLinesTestCases {

TEST(LineIntersectsRect, ClipsSegmentsAgainstTheRectangle)
{
    QRectF const rect(0, 0, 10, 10);
    struct Case {
        char const* name;
        QLineF line;
        bool meets;
    };
    Case const cases[] = {
        {"starts inside, ends outside", QLineF(5, 5, 20, 5), true},
        {"crosses the whole rectangle", QLineF(-5, 5, 15, 5), true},
        {"horizontal above", QLineF(-5, -1, 15, -1), false},
        {"vertical left of it", QLineF(-1, -5, -1, 15), false},
        {"along the top edge", QLineF(-5, 0, 15, 0), true},
        {"ends before the left edge", QLineF(-10, 5, -1, 5), false},
        {"starts beyond the right edge", QLineF(11, 5, 20, 5), false},
        {"reversed, crossing", QLineF(15, 8, -5, 2), true},
        {"diagonal missing the corner", QLineF(8, -5, 15, 2), false},
        {"diagonal through the corner", QLineF(5, 15, 15, 5), true},
        {"a point inside", QLineF(3, 3, 3, 3), true},
        {"a point outside", QLineF(30, 3, 30, 3), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineIntersectsRect(c.line, rect), c.meets);
    }
}

TEST(CanvasLines, ALinePerPortAndPerTarget)
{
    CanvasLines lines;
    lines.addLine(1, 255, 2, QPointF(0, 0), QPointF(10, 0), QPointF(), QPointF());
    lines.addLine(3, 4, 5, QPointF(0, 0), QPointF(10, 0), QPointF(), QPointF());
    // The same port of fixture 1 relinked: its old line goes.
    lines.addLine(1, 255, 5, QPointF(0, 0), QPointF(0, 10), QPointF(), QPointF());
    ASSERT_EQ(lines.count(), 1u) << "fixture 5 has one line into it, so 3's went too";
    EXPECT_EQ(lines.lineTo(5)->source, 1u);
    EXPECT_EQ(lines.lineTo(2), nullptr);

    // Another port into a linked target takes the target over.
    lines.addLine(7, 2, 5, QPointF(1, 1), QPointF(4, 5), QPointF(), QPointF());
    ASSERT_EQ(lines.count(), 1u);
    EXPECT_EQ(lines.line(1, 255), nullptr);
    EXPECT_EQ(lines.line(7, 2)->target, 5u);

    lines.addLine(7, 3, 9, QPointF(), QPointF(1, 0), QPointF(), QPointF());
    EXPECT_EQ(lines.linesFrom(7).size(), 2u);
    lines.setLineType(7, 3, FixtureLinkType::Selected);
    EXPECT_EQ(lines.line(7, 3)->type, FixtureLinkType::Selected);
    lines.removeLineTo(9);
    lines.removeLine(7, 2);
    lines.removeLine(42, 1);
    EXPECT_EQ(lines.count(), 0u);
    EXPECT_EQ(lines.lineTo(5), nullptr);
}

TEST(CanvasLines, ArrowheadRules)
{
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        QPointF start, end, sourceCentre, targetCentre;
        QPointF arrowPos;
        int angle;
    };
    Case const cases[] = {
        {"rightwards at the midpoint", {0, 0}, {10, 0}, {}, {}, {5, 0}, 360},
        {"downwards on screen", {0, 0}, {0, 10}, {}, {}, {0, 5}, 90},
        {"upwards on screen", {0, 10}, {0, 0}, {}, {}, {0, 5}, 270},
        {"zero length: from the centres, at the start", {3, 3}, {3, 3}, {0, 0}, {-10, 0}, {3, 3}, 180},
        {"nothing to point along", {3, 3}, {3, 3}, {1, 1}, {1, 1}, {inf, inf}, 360},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasLines lines;
        QRectF const extent = lines.addLine(1, 255, 2, c.start, c.end, c.sourceCentre, c.targetCentre);
        EXPECT_EQ(extent, QRectF(c.start, c.end).normalized());
        CanvasLines::Line const& line = *lines.line(1, 255);
        EXPECT_EQ(line.arrowPos.x(), c.arrowPos.x());
        EXPECT_EQ(line.arrowPos.y(), c.arrowPos.y());
        EXPECT_EQ(line.arrowAngle, c.angle);
        EXPECT_EQ(line.type, FixtureLinkType::Normal);
        EXPECT_TRUE(line.visible);
        EXPECT_FALSE(line.error);
    }
}

// Draws one horizontal line across a white image at scale 1.
QImage drawn(bool error, FixtureLinkType type, bool visible = true)
{
    CanvasLines lines;
    lines.addLine(1, 255, 2, QPointF(5, 20), QPointF(75, 20), QPointF(), QPointF());
    CanvasLines::Line& line = *lines.line(1, 255);
    line.error = error;
    line.type = type;
    line.visible = visible;
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    lines.drawLines(&painter, QRectF(0, 0, 80, 40));
    return image;
}

TEST(CanvasLines, DrawsByKindAndErrorMark)
{
    // Away from the arrowhead at the midpoint.
    QColor const normal = drawn(false, FixtureLinkType::Normal).pixelColor(12, 20);
    EXPECT_EQ(normal.red(), normal.blue()) << "black at half alpha: grey";
    EXPECT_LT(normal.red(), 200);

    QImage const wrong = drawn(true, FixtureLinkType::Normal);
    QColor const arrow = wrong.pixelColor(41, 20);
    EXPECT_GT(arrow.red(), 200);
    EXPECT_LT(arrow.green(), 60) << "a wrong link's arrowhead is red";
    int dashed = 0;
    for (int x = 8; x < 30; ++x)
        dashed += wrong.pixelColor(x, 20) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(dashed, 0) << "a wrong link is dashed";

    QColor const selectedArrow = drawn(true, FixtureLinkType::Selected).pixelColor(41, 20);
    EXPECT_EQ(selectedArrow.red(), selectedArrow.green()) << "only a normal wrong link gets the red head";

    QImage const hidden = drawn(false, FixtureLinkType::Normal, false);
    EXPECT_EQ(hidden.pixelColor(12, 20), QColor(Qt::white));
}

} // namespace CanvasLinesTestCases
