#include <models/canvas/geometry/mapped_path_bounds.h>
#include <models/canvas/geometry/moved_path_bounds.h>

#include "polyline_path.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// The transform with the linear part of `linear` and the translation given.
QTransform movedBoundsTestPlaced(QTransform const& linear, QPointF const& at)
{
    return linear * QTransform::fromTranslate(at.x(), at.y());
}

// Each path under a run of transforms of a few linear parts, one object per
// path as the geometry cache keeps one per fixture: moves that keep the
// linear part reuse its extremes, a new linear part finds them again.
TEST(MovedPathBounds, GivesTheMappedBoundsToTheBitAsThePathMoves)
{
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    QPainterPath rect;
    rect.addRect(QRectF(-0.5, -0.5, 40, 20));
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 30, 20));
    std::vector<QPainterPath> const shapes = {
        rect,
        polylinePath({{0.1, 0.7}, {30.3, 0.2}, {0.9, 30.45}, {-7.25, 4.1}}),
        polylinePath({{5, 5}}),
        polylinePath({{0, 0}, {inf, 0}, {1, -inf}}),
        polylinePath({{0, 0}, {nan, 2}, {3, nan}, {-1, 1}}),
        ellipse,
        QPainterPath(),
    };
    QTransform turned;
    turned.rotate(15);
    QTransform quarter;
    quarter.rotate(90);
    std::vector<QTransform> const linearParts = {
        QTransform(),
        turned,
        quarter,
        QTransform::fromScale(-1, 1.5),
        QTransform(1, 0.2, 0, 1, 0, 0),
        QTransform(1 + 1e-13, 0, 0, 1, 0, 0),
        QTransform(1, 0, 0.001, 0, 1, 0.002, 0, 0, 1),
    };
    std::vector<QPointF> const offsets = {
        {10.3, -20.7}, {13.3, -17.7}, {0.1, 1e-14}, {-3.7, 0}, {0, 0}, {1e308, -1e308}, {inf, 1}, {1.25, 0.75},
    };
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        MovedPathBounds moved;
        for (std::size_t l = 0; l < linearParts.size(); ++l) {
            for (std::size_t o = 0; o < offsets.size(); ++o) {
                SCOPED_TRACE(testing::Message() << "shape " << s << ", linear part " << l << ", offset " << o);
                QTransform const transform = movedBoundsTestPlaced(linearParts[l], offsets[o]);
                QRectF const expected = mappedPathBounds(shapes[s], transform);
                QRectF const actual = moved.bounds(shapes[s], transform);
                // Compared by their bits: QRectF's own comparison is fuzzy.
                for (auto const field : {&QRectF::x, &QRectF::y, &QRectF::width, &QRectF::height}) {
                    double const a = (actual.*field)();
                    double const e = (expected.*field)();
                    EXPECT_EQ(std::memcmp(&a, &e, sizeof(double)), 0) << a << " against " << e;
                }
            }
        }
    }
}

} // namespace
