/*
 * Checks that appendMappedPath, called once per outline, leaves the joined path just as mapping
 * each outline and adding the result with addPath would. Small helpers make the outlines;
 * addedInTurn and appended take the same parallel lists of paths and transforms and build the
 * expected and actual paths, which expectSameElements compares. One test crosses awkward shapes
 * with several kinds of transform, and the other joins a large number of rectangles in a path
 * whose storage was reserved beforehand.
 */
#include <models/canvas/geometry/mapped_path_append.h>

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <limits>
#include <random>
#include <vector>

namespace {

QPainterPath rect(QRectF const& r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

QPainterPath ellipse(QRectF const& r)
{
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

// Needs at least one point, since front() is read unchecked. A single point leaves a lone move
// with no line after it.
QPainterPath polyline(std::vector<QPointF> const& points, bool closed)
{
    QPainterPath path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

// What the region was built from before: each outline mapped, then added.
QPainterPath addedInTurn(std::vector<QPainterPath> const& paths, std::vector<QTransform> const& transforms)
{
    QPainterPath joined;
    for (std::size_t i = 0; i < paths.size(); ++i)
        joined.addPath(transforms[i].map(paths[i]));
    return joined;
}

QPainterPath appended(std::vector<QPainterPath> const& paths, std::vector<QTransform> const& transforms)
{
    QPainterPath joined;
    for (std::size_t i = 0; i < paths.size(); ++i)
        appendMappedPath(joined, paths[i], transforms[i]);
    return joined;
}

void expectSameElements(QPainterPath const& actual, QPainterPath const& expected)
{
    EXPECT_EQ(actual.isEmpty(), expected.isEmpty());
    // Fatal, because the loop reads actual at indices taken from expected. It returns only from
    // this helper, so the calling test carries on.
    ASSERT_EQ(actual.elementCount(), expected.elementCount());
    for (int i = 0; i < expected.elementCount(); ++i) {
        QPainterPath::Element const a = actual.elementAt(i);
        QPainterPath::Element const e = expected.elementAt(i);
        EXPECT_EQ(a.type, e.type) << "element " << i;
        EXPECT_EQ(a.x, e.x) << "element " << i;
        EXPECT_EQ(a.y, e.y) << "element " << i;
    }
    // Path equality tolerates tiny coordinate differences, but it also covers the fill rule, which
    // the exact checks in the loop don't see.
    EXPECT_TRUE(actual == expected);
    EXPECT_EQ(actual.boundingRect(), expected.boundingRect());
}

TEST(MappedPathAppend, GivesTheElementsOfAddingTheMappedPath)
{
    double const inf = std::numeric_limits<double>::infinity();
    // Outlines, and paths whose element-wise copy would differ: points on
    // the one before, a point off the plane, a trailing or lone move.
    std::vector<QPainterPath> const shapes = {
        rect(QRectF(-0.5, -0.5, 40, 20)),
        ellipse(QRectF(0, 0, 30, 20)),
        polyline({{0, 0}, {30, 0}, {0, 30}}, true),
        rect(QRectF(3, 3, 0, 0)),
        rect(QRectF(0, 0, 0, 5)),
        ellipse(QRectF(2, 2, 0, 0)),
        polyline({{0, 0}, {1e-13, 0}, {5, 5}}, false),
        polyline({{0, 0}, {10, 0}, {4, 4}}, false) + polyline({{7, 7}}, false),
        polyline({{5, 5}}, false),
        QPainterPath(),
        rect(QRectF(0, 0, 10, 10)) + ellipse(QRectF(2, 2, 3, 3)),
        polyline({{0, 0}, {inf, 0}, {1, 1}}, false),
    };
    struct Case {
        char const* name;
        std::vector<QTransform> transforms;
    };
    QTransform turned;
    // Qt applies the later call first, so points are turned by 15 degrees and then moved by
    // (12.25, -3.5).
    turned.translate(12.25, -3.5).rotate(15);
    QTransform quarter;
    quarter.translate(100, 50).rotate(90);
    // The divisor is 1 + 0.001x + 0.002y, so it varies over the shape: (30, 20) becomes (35, 25)
    // over 1.07, about (32.7, 23.4).
    QTransform perspective(1, 0, 0.001, 0, 1, 0.002, 5, 5, 1);
    Case const cases[] = {
        {"none", {}},
        {"on whole pixels", {QTransform::fromTranslate(10, 20)}},
        {"fractional", {QTransform::fromTranslate(10.3, 20.7)}},
        {"turned", {turned}},
        {"a quarter turn", {quarter}},
        {"mirrored", {QTransform::fromScale(-1, 1) * QTransform::fromTranslate(40, 0)}},
        {"scaled", {QTransform::fromScale(1.03, 1.03) * QTransform::fromTranslate(0.5, 0.25)}},
        {"flattened", {QTransform::fromScale(0, 1)}},
        {"in perspective", {perspective}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Every shape after every other, so each kind of end meets each kind
        // of start.
        std::vector<QPainterPath> paths;
        // Filled in step with paths. Twelve shapes give 144 ordered pairs, so 288 outlines per
        // transform go into one path; the case without transforms compares two untouched paths.
        std::vector<QTransform> transforms;
        for (QTransform const& transform : c.transforms) {
            for (QPainterPath const& first : shapes) {
                for (QPainterPath const& second : shapes) {
                    paths.insert(paths.end(), {first, second});
                    transforms.insert(transforms.end(), {transform, transform});
                }
            }
        }
        expectSameElements(appended(paths, transforms), addedInTurn(paths, transforms));
    }
}

TEST(MappedPathAppend, JoinsAWallOfOutlinesInAReservedPath)
{
    std::mt19937 random(137);
    std::uniform_real_distribution<double> offset(-2000, 2000);
    std::uniform_real_distribution<double> angle(-180, 180);
    QPainterPath const panel = rect(QRectF(-0.5, -0.5, 40, 20));
    std::vector<QPainterPath> paths(2200, panel);
    std::vector<QTransform> transforms;
    for (int i = 0; i < 2200; ++i) {
        // Which draw becomes x depends on argument evaluation order, but both builds read the
        // stored transforms, so the comparison holds either way.
        QTransform transform = QTransform::fromTranslate(offset(random), offset(random));
        if (i % 3 == 0)
            transform.rotate(angle(random));
        transforms.push_back(transform);
    }
    QPainterPath reserved;
    // A rectangle is five elements, a move and four lines, so this makes room for 11,001. The
    // expected path is not reserved, so reserving must leave no trace in the elements.
    reserved.reserve(2200 * panel.elementCount() + 1);
    for (int i = 0; i < 2200; ++i)
        appendMappedPath(reserved, paths[i], transforms[i]);
    expectSameElements(reserved, addedInTurn(paths, transforms));
}

} // namespace
