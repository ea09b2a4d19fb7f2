/*
 * Checks geometry helpers against small hand-worked tables: rounding, placing one rectangle in
 * another, finding corner points, and clipping polygons. Integer and floating-point overloads are
 * tested with similar input but need their own expectations, because QRect counts its right and
 * bottom as the last pixel inside while QRectF has them as true edges. For polygons the inner side
 * of an edge follows from its direction, so the corner order of the clip rectangle and the
 * side-of-line test have to agree.
 */
#include <gorvik_core/math/geometry.h>

#include <gtest/gtest.h>

#include <QLineF>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <ostream>
#include <vector>

// GoogleTest finds these printers by argument-dependent lookup, so they must live in the namespace
// of the Qt types, which the macros open if Qt was built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(QRect const& r, std::ostream* os)
{
    *os << "QRect(" << r.left() << ", " << r.top() << " to " << r.right() << ", " << r.bottom() << ')';
}
inline void PrintTo(QRectF const& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(QPointF const& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(QPoint const& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
QT_END_NAMESPACE

namespace {

using Polygon = std::vector<QPointF>;

// Rectangle corners in the order whose interior lies on the inner side of
// every edge: top-left, bottom-left, bottom-right, top-right.
Polygon clipRect(double left, double top, double right, double bottom)
{
    return {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
}

TEST(Geometry, RoundsMarginsSizesAndContainedRects)
{
    QMarginsF const margins(0.5, -0.5, 1.0, 2.25);
    // Rounding goes up or down the number line, not away from zero: -0.5 becomes 0 with ceil and
    // -1 with floor.
    EXPECT_EQ(Gorvik::ceil(margins), QMargins(1, 0, 1, 3));
    EXPECT_EQ(Gorvik::floor(margins), QMargins(0, -1, 1, 2));
    EXPECT_EQ(Gorvik::ceil(QSizeF(1.2, 3.0)), QSize(2, 3));
    EXPECT_EQ(Gorvik::floor(QSizeF(1.8, -0.2)), QSize(1, -1));

    struct Case {
        QRectF input;
        QRect expected;
    };
    // Only pixels wholly inside the input count. The span from 0.5 to 2.5 leaves edges 1 and 2,
    // thus pixel 1 alone. The span from 2.2 to 3.1 rounds to 3 at both ends, thus height 0, which
    // QRect expresses as a bottom one less than its top.
    Case const cases[] = {
        {QRectF(0.5, 0.5, 2.0, 2.0), QRect(QPoint(1, 1), QPoint(1, 1))},
        {QRectF(0, 0, 10, 5), QRect(0, 0, 10, 5)},
        {QRectF(-1.5, 2.2, 3.0, 0.9), QRect(QPoint(-1, 3), QPoint(0, 2))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        EXPECT_EQ(Gorvik::containedRect(c.input), c.expected);
    }
}

TEST(Geometry, ScaleModeTexts)
{
    // The values 4 and -1 name no mode and must give an empty text.
    struct Case {
        int mode;
        char const* text;
    } const cases[] = {{0, "1:1"}, {1, "Fit"}, {2, "Fill"}, {3, "Stretch"}, {4, ""}, {-1, ""}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Gorvik::scaleModeToString(Gorvik::ScaleMode(c.mode)), QString::fromLatin1(c.text));
    }
}

TEST(Geometry, ScalesAndCentresIntegerRects)
{
    QRect const bounds(QPoint(0, 0), QPoint(99, 49));
    struct Case {
        Gorvik::ScaleMode mode;
        QRect rect;
        QRect expected;
    };
    // Fit takes the smaller scale and Fill the larger: for 20 by 20 in 100 by 50 these are 2.5 and
    // 5. The input position is dropped and the result centred, so Fill overhangs with top (50 -
    // 100) / 2 = -25. An unknown mode keeps the size as OneToOne does, and its offset of 39.5 goes
    // down to 39.
    Case const cases[] = {
        {Gorvik::Fit, QRect(7, 7, 20, 20), QRect(25, 0, 50, 50)},
        {Gorvik::Fill, QRect(0, 0, 20, 20), QRect(0, -25, 100, 100)},
        {Gorvik::OneToOne, QRect(0, 0, 20, 10), QRect(40, 20, 20, 10)},
        {Gorvik::Stretch, QRect(3, 3, 1, 1), bounds},
        {Gorvik::ScaleMode(9), QRect(0, 0, 21, 11), QRect(39, 19, 21, 11)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // scaleRect writes its result over the argument, so the const table entry has to be
        // copied.
        QRect rect = c.rect;
        Gorvik::scaleRect(bounds, c.mode, rect);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST(Geometry, ScalesAndCentresRealRects)
{
    QRectF const bounds(10, 10, 100, 50);
    struct Case {
        Gorvik::ScaleMode mode;
        QRectF rect;
        QRectF expected;
    };
    // The centring offset is added to the origin of the bounds and keeps its fraction: 10 + (100 -
    // 5) / 2 = 57.5.
    Case const cases[] = {
        {Gorvik::Fit, QRectF(0, 0, 20, 20), QRectF(35, 10, 50, 50)},
        {Gorvik::Fill, QRectF(0, 0, 20, 20), QRectF(10, -15, 100, 100)},
        {Gorvik::OneToOne, QRectF(0, 0, 5, 5), QRectF(57.5, 32.5, 5, 5)},
        {Gorvik::Stretch, QRectF(0, 0, 5, 5), bounds},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.mode));
        QRectF rect = c.rect;
        Gorvik::scaleRect(bounds, c.mode, rect);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST(Geometry, AlignsRectsByFlags)
{
    QRect const rect(QPoint(0, 0), QPoint(99, 99));
    QRectF const rectF(0, 0, 100, 100);
    struct Case {
        Qt::Alignment flags;
        QPoint topLeft;
    };
    // Conflicting flags are settled differently on each axis: right wins over horizontal centre,
    // but vertical centre wins over bottom.
    Case const cases[] = {
        {Qt::AlignHCenter | Qt::AlignBottom, {45, 90}},
        {Qt::AlignRight | Qt::AlignVCenter, {90, 45}},
        {Qt::AlignLeft | Qt::AlignTop, {0, 0}},
        {Qt::AlignRight | Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter, {90, 45}},
        {Qt::AlignCenter, {45, 45}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.flags));
        EXPECT_EQ(Gorvik::alignedRect(c.flags, QSize(10, 10), rect), QRect(c.topLeft, QSize(10, 10)));
        EXPECT_EQ(Gorvik::alignedRect(c.flags, QSizeF(10, 10), rectF), QRectF(QPointF(c.topLeft), QSizeF(10, 10)));
    }
    // Odd leftovers truncate in the integer form and halve in the real form.
    EXPECT_EQ(Gorvik::alignedRect(Qt::AlignCenter, QSize(10, 10), QRect(0, 0, 15, 15)).topLeft(), QPoint(2, 2));
    EXPECT_EQ(Gorvik::alignedRect(Qt::AlignCenter, QSizeF(10, 10), QRectF(0, 0, 15, 15)).topLeft(),
              QPointF(2.5, 2.5));
}

TEST(Geometry, AnchorsAtCorners)
{
    QRect const rect(QPoint(1, 2), QPoint(10, 20));
    QRectF const rectF(1, 2, 10, 20);
    struct Case {
        Qt::Corner corner;
        Qt::Alignment alignment;
        QPoint point;
        QPointF pointF;
    };
    // Integer corners lie one past the last pixel, so right = 10 gives 11, as in the real form.
    // The bottoms differ because the integer rectangle is 19 high and the real one 20.
    Case const cases[] = {
        {Qt::TopLeftCorner, Qt::AlignTop | Qt::AlignLeft, {1, 2}, {1, 2}},
        {Qt::TopRightCorner, Qt::AlignTop | Qt::AlignRight, {11, 2}, {11, 2}},
        {Qt::BottomLeftCorner, Qt::AlignBottom | Qt::AlignLeft, {1, 21}, {1, 22}},
        {Qt::BottomRightCorner, Qt::AlignBottom | Qt::AlignRight, {11, 21}, {11, 22}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.corner));
        EXPECT_EQ(Gorvik::alignmentForCorner(c.corner), c.alignment);
        EXPECT_EQ(Gorvik::pointForCorner(c.corner, rect), c.point);
        EXPECT_EQ(Gorvik::pointForCorner(c.corner, rectF), c.pointF);
    }
}

TEST(Geometry, SidesAndIntersectionsOfLines)
{
    // The line runs towards larger y and its inner side is the one with larger x, matching the
    // left edge of clipRect.
    QLineF const down(0, 0, 0, 10);
    EXPECT_TRUE(Gorvik::inside(QPointF(5, 5), down));
    EXPECT_FALSE(Gorvik::inside(QPointF(-5, 5), down));
    EXPECT_TRUE(Gorvik::inside(QPointF(0, 20), down)) << "on the line counts as inside";

    EXPECT_EQ(Gorvik::intersect(QLineF(0, 0, 10, 10), QLineF(0, 10, 10, 0)), QPointF(5, 5));
    EXPECT_EQ(Gorvik::intersect(QLineF(0, 0, 1, 0), QLineF(5, -3, 5, 7)), QPointF(5, 0)) << "beyond the segments";
    // Parallel lines have no single crossing and give (0, 0), even when they coincide as in the
    // next check.
    EXPECT_EQ(Gorvik::intersect(QLineF(0, 0, 10, 0), QLineF(0, 5, 10, 5)), QPointF(0, 0));
    EXPECT_EQ(Gorvik::intersect(QLineF(1, 1, 2, 2), QLineF(3, 3, 4, 4)), QPointF(0, 0));
}

TEST(Geometry, AreaOfPolygons)
{
    struct Case {
        char const* name;
        Polygon polygon;
        double area;
    };
    // The area is unsigned, so both windings of the square give 1.
    Case const cases[] = {
        {"unit square clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"unit square anticlockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
        {"two points", {{0, 0}, {4, 4}}, 0},
        {"one point", {{1, 1}}, 0},
        {"none", {}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(Gorvik::area(c.polygon), c.area);
    }
}

TEST(Geometry, ClipsPolygons)
{
    Polygon const square{{2, 2}, {2, 4}, {4, 4}, {4, 2}};
    Polygon const big = clipRect(0, 0, 10, 10);
    // Walking the same corners backwards puts the interior on the outer side of every edge, so
    // this clip is expected to leave nothing.
    Polygon reversed(big.rbegin(), big.rend());

    struct Case {
        char const* name;
        Polygon subject;
        Polygon clipPolygon;
        Polygon expected;
    };
    // In the half-outside case the corners at x = -5 give way to the crossings with the edge x =
    // 0. When either polygon has just two points no clipping takes place, and the subject comes
    // back even where it lies outside.
    Case const cases[] = {
        {"inside a larger clip", square, big, square},
        {"clip in the opposite orientation", square, reversed, {}},
        {"half outside", {{-5, 2}, {-5, 4}, {5, 4}, {5, 2}}, big, {{0, 2}, {0, 4}, {5, 4}, {5, 2}}},
        {"wholly outside", {{20, 20}, {20, 30}, {30, 30}}, big, {}},
        {"corner shared with the clip leaves no repeated point",
         {{0, 0}, {0, 5}, {5, 5}, {5, 0}},
         clipRect(0, 0, 5, 5),
         {{0, 0}, {0, 5}, {5, 5}, {5, 0}}},
        {"subject of two points kept as it is", {{-5, -5}, {50, 50}}, big, {{-5, -5}, {50, 50}}},
        {"clip of two points returns the subject", square, {{0, 0}, {1, 1}}, square},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon const result = Gorvik::clip(c.subject, c.clipPolygon);
        ASSERT_EQ(result.size(), c.expected.size());
        // An empty result has no first point to line up, and front() on an empty vector is
        // undefined.
        if (result.empty())
            continue;
        // The start point may move round; the cycle must be the same.
        std::size_t start = 0;
        while (start < result.size() && result[start] != c.expected.front())
            ++start;
        // If the first expected point was not found, start equals the size and the comparison
        // below would mean nothing.
        ASSERT_LT(start, result.size());
        for (std::size_t i = 0; i < result.size(); ++i)
            EXPECT_EQ(result[(start + i) % result.size()], c.expected[i]) << "point " << i;
    }

    // A clipped triangle keeps the area of its part inside.
    Polygon const triangle{{-10, 0}, {10, 0}, {0, 10}};
    // The whole triangle has area 20 * 10 / 2 = 100 and is cut in half at x = 0. It winds the
    // opposite way to the square above, so only the direction of the clip polygon matters.
    EXPECT_DOUBLE_EQ(Gorvik::area(Gorvik::clip(triangle, big)), 50);
}

TEST(Geometry, ScaleModeTravelsInVariants)
{
    QVariant const value = QVariant::fromValue(Gorvik::Fill);
    EXPECT_EQ(value.value<Gorvik::ScaleMode>(), Gorvik::Fill);
    // The lookup by text goes through Qt's run-time type registry, so the type must be registered
    // under its name with the namespace.
    EXPECT_NE(QMetaType::type("Gorvik::ScaleMode"), int(QMetaType::UnknownType));
}

} // namespace
