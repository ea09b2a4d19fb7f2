/*
 * Checks the links drawn between fixtures on a canvas in three layers: whether a segment touches a
 * rectangle, which links survive when ports and targets are relinked, and what gets painted. The
 * painting checks render a fresh set of lines into a small off-screen image. Some read single
 * pixels for colour and dashes. Others demand that the whole image equal a reference, built here
 * with plain painter calls from the stored ends, arrow position and angle. That reference
 * therefore spells out the expected pen, head shape and zoom behaviour.
 */
#include <widgets/canvas/scene/canvas_lines.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace CanvasLinesTestCases {

// The rectangle counts as closed: touching an edge or a corner is a meeting. The diagonal from (5,
// 15) to (15, 5) shares only the point (10, 10) with it and still counts, while the one from (8,
// -5) to (15, 2) reaches y = 0 at x = 13, past the right edge. Zero-length lines are tested as
// points.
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

// A line is found by its source and port or by its target, and neither may lead to two lines.
// Adding a line can therefore remove up to two older ones: the port's previous line and the
// target's previous line.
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

    // Port 3 and target 9 are both new, so the line from port 2 to fixture 5 stays and fixture 7
    // has two lines.
    lines.addLine(7, 3, 9, QPointF(), QPointF(1, 0), QPointF(), QPointF());
    EXPECT_EQ(lines.linesFrom(7).size(), 2u);
    lines.setLineType(7, 3, FixtureLinkType::Selected);
    EXPECT_EQ(lines.line(7, 3)->type, FixtureLinkType::Selected);
    lines.removeLineTo(9);
    lines.removeLine(7, 2);
    // No line leaves fixture 42, so this removal must change nothing.
    lines.removeLine(42, 1);
    EXPECT_EQ(lines.count(), 0u);
    // Removal by source and port must also clear the lookup by target.
    EXPECT_EQ(lines.lineTo(5), nullptr);
}

// Angles are whole degrees that grow clockwise on screen, because y points down. Rightwards is
// stored as 360, not 0. A link whose ends coincide takes its direction from source centre to
// target centre, here (0, 0) to (-10, 0), giving 180. If the centres coincide too, the arrow
// position is infinite.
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
        // The extent spans the two ends only, without room for the arrowhead, and is normalized:
        // the upwards link gives a height of 10, not -10.
        EXPECT_EQ(extent, QRectF(c.start, c.end).normalized());
        CanvasLines::Line const& line = *lines.line(1, 255);
        // The coordinates are compared as plain doubles, which is exact and lets infinity equal
        // infinity.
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
    // A reference to the stored line, so the changes below are what drawLines sees.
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
    // Black at alpha 128 over white comes to about 127.
    EXPECT_LT(normal.red(), 200);

    QImage const wrong = drawn(true, FixtureLinkType::Normal);
    // The line's middle is x = 40 and the head reaches from 36 to 48, so this pixel lies inside
    // it.
    QColor const arrow = wrong.pixelColor(41, 20);
    EXPECT_GT(arrow.red(), 200);
    EXPECT_LT(arrow.green(), 60) << "a wrong link's arrowhead is red";
    // Counts the pixels left white, that is the gaps, over a stretch that ends before the head.
    int dashed = 0;
    for (int x = 8; x < 30; ++x)
        dashed += wrong.pixelColor(x, 20) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(dashed, 0) << "a wrong link is dashed";

    QColor const selectedArrow = drawn(true, FixtureLinkType::Selected).pixelColor(41, 20);
    EXPECT_EQ(selectedArrow.red(), selectedArrow.green()) << "only a normal wrong link gets the red head";

    QImage const hidden = drawn(false, FixtureLinkType::Normal, false);
    EXPECT_EQ(hidden.pixelColor(12, 20), QColor(Qt::white));
}

// The lines drawn on white through `world`.
QImage drawnThrough(CanvasLines const& lines, QTransform const& world, double pixelRatio)
{
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setWorldTransform(world);
    // The exposed area is given in scene coordinates, so the image's area is mapped back through
    // the inverse of the world transform.
    lines.drawLines(&painter, world.inverted().mapRect(QRectF(0, 0, 80, 40)));
    return image;
}

// A plain link drawn as a stroke of its line with the link pen, then its
// arrowhead, on white through `world`.
QImage strokedThrough(CanvasLines::Line const& line, QTransform const& world, double pixelRatio)
{
    // Same size, format and pixel ratio as in drawnThrough, since the images are compared as
    // wholes.
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setWorldTransform(world);
    QPen pen(QBrush(QColor(0, 0, 0, 128)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen stays one pixel wide whatever the zoom.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(QLineF(line.start, line.end));
    // Dividing by the level of detail cancels the zoom: at scale 2 the tip lies 4 scene units
    // ahead of the middle, which is 8 units again once painted. The pixel ratio is not part of it.
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(world);
    // Points are rotated first and then moved. At 90 degrees the tip goes from (8, 0) to (0, 8),
    // below the line's middle.
    QTransform const place =
        QTransform::fromTranslate(line.arrowPos.x(), line.arrowPos.y()).rotate(line.arrowAngle);
    QPointF const head[3] = {place.map(QPointF(-4 / lod, 5 / lod)), place.map(QPointF(8 / lod, 0)),
                             place.map(QPointF(-4 / lod, -5 / lod))};
    // Without an outline the head is just its fill, which is opaque and hides the half-transparent
    // line beneath.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(92, 92, 92));
    painter.drawPolygon(head, 3, Qt::OddEvenFill);
    return image;
}

// A plain link along a pixel row or column is laid as a fill; wherever a
// link lies, on whole pixels or not, along an axis or not, on the image or
// past its edge, it shows the very pixels of its stroke.
TEST(CanvasLines, PlainLinksMatchTheirStrokeWhereverTheyLie)
{
    struct Placement {
        char const* name;
        QTransform world;
        double pixelRatio;
    };
    // In the high density case, scale 0.5 and ratio 2 cancel, so scene units fall on device pixels
    // again. At ratio 1.5, y = 25 lands on 37.5, between pixels.
    Placement const placements[] = {
        {"whole pixels", QTransform(), 1},
        {"zoomed in on whole pixels", QTransform(2, 0, 0, 2, -20, -10), 1},
        {"half pixels", QTransform::fromTranslate(0.5, 0.5), 1},
        {"zoomed by 3 %", QTransform(1.03, 0, 0, 1.03, 0.37, 0.81), 1},
        {"high density", QTransform::fromScale(0.5, 0.5), 2},
        {"fractional density", QTransform(), 1.5},
    };
    struct Link {
        char const* name;
        QLineF line;
    };
    Link const links[] = {
        {"along a row", QLineF(5, 20, 75, 20)},
        {"along a row, backwards", QLineF(70, 12, 10, 12)},
        {"down a column", QLineF(30, 3, 30, 37)},
        {"up a column", QLineF(50, 36, 50, 2)},
        {"slanted", QLineF(5, 5, 75, 35)},
        {"from past the left edge", QLineF(-10, 25, 40, 25)},
        {"to past the bottom", QLineF(20, 10, 20, 60)},
        {"along the last row", QLineF(10, 39, 70, 39)},
    };
    for (Placement const& p : placements) {
        for (Link const& l : links) {
            SCOPED_TRACE(std::string(p.name) + ", " + l.name);
            CanvasLines lines;
            lines.addLine(1, 255, 2, l.line.p1(), l.line.p2(), QPointF(), QPointF());
            EXPECT_EQ(drawnThrough(lines, p.world, p.pixelRatio),
                      strokedThrough(*lines.line(1, 255), p.world, p.pixelRatio));
        }
    }
}

// A repaint turns each arrowhead once per whole angle and moves it to each
// line's middle: every head, at every angle, wherever its middle lies (the
// origin included, where nothing moves it), shows the pixels of the head
// placed on its own.
TEST(CanvasLines, ArrowheadsMatchTheirPlacedPolygonAtEveryAngle)
{
    struct Placement {
        char const* name;
        QTransform world;
        QPointF centre;
    };
    Placement const placements[] = {
        {"whole pixels", QTransform(), QPointF(40, 20)},
        {"zoomed by 3 %", QTransform(1.03, 0, 0, 1.03, 0.37, 0.81), QPointF(37.3, 18.9)},
        {"zoomed in about the origin", QTransform(2, 0, 0, 2, 40, 20), QPointF(0, 0)},
        {"on the scene's left edge", QTransform::fromTranslate(40, 0), QPointF(0, 20.5)},
    };
    for (Placement const& p : placements) {
        // Steps of 13 give 28 angles from 0 to 351, mostly off the axes.
        for (int degrees = 0; degrees < 360; degrees += 13) {
            SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(degrees) + " degrees");
            double const radians = degrees * M_PI / 180;
            // The ends lie 9 units either side of the centre, so the arrow's position is the
            // chosen centre; around the origin they cancel exactly.
            QPointF const half(9 * std::cos(radians), 9 * std::sin(radians));
            CanvasLines lines;
            lines.addLine(1, 255, 2, p.centre - half, p.centre + half, QPointF(), QPointF());
            // Both images use the same stored angle, so this compares the painting alone; the
            // angle values are checked in ArrowheadRules.
            EXPECT_EQ(drawnThrough(lines, p.world, 1), strokedThrough(*lines.line(1, 255), p.world, 1));
        }
    }
}

} // namespace CanvasLinesTestCases
