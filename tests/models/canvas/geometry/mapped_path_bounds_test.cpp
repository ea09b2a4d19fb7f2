/*
 * Checks that mappedPathBounds gives the same rectangle as mapping the whole path and asking the
 * result for its boundingRect. Each of ten shapes is tried under each of eight transforms, which
 * brings in curves, empty and single-point paths, coordinates given as infinity or NaN,
 * flattening, shear and perspective. The four fields are compared exactly, with NaN counted as
 * matching NaN.
 */
#include <models/canvas/geometry/mapped_path_bounds.h>

#include "polyline_path.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <limits>
#include <vector>

namespace {

QPainterPath boundsTestRect(QRectF const& r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

TEST(MappedPathBounds, IsTheBoundingRectangleOfTheMappedPath)
{
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 30, 20));
    std::vector<QPainterPath> const shapes = {
        boundsTestRect(QRectF(-0.5, -0.5, 40, 20)),
        boundsTestRect(QRectF(3, 3, 0, 0)),
        polylinePath({{0, 0}, {30, 0}, {0, 30}, {-7.25, 4}}),
        polylinePath({{5, 5}, {5, 5}}) + polylinePath({{-3, 9}, {1, -2}}),
        polylinePath({{5, 5}}),
        polylinePath({{0, 0}, {inf, 0}, {1, -inf}}),
        polylinePath({{0, 0}, {nan, 2}, {3, nan}, {-1, 1}}),
        ellipse,
        boundsTestRect(QRectF(0, 0, 10, 10)) + ellipse,
        QPainterPath(),
    };
    QTransform turned;
    turned.translate(12.25, -3.5).rotate(15);
    QTransform quarter;
    quarter.translate(100, 50).rotate(90);
    std::vector<QTransform> const transforms = {
        QTransform(),
        QTransform::fromTranslate(10.3, -20.7),
        turned,
        quarter,
        QTransform::fromScale(-1, 1) * QTransform::fromTranslate(40, 0),
        QTransform::fromScale(1.03, 0) * QTransform::fromTranslate(0.5, 0.25),
        QTransform(1, 0.2, 0, 1, 3, 4),
        QTransform(1, 0, 0.001, 0, 1, 0.002, 5, 5, 1),
    };
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        for (std::size_t t = 0; t < transforms.size(); ++t) {
            SCOPED_TRACE(testing::Message() << "shape " << s << ", transform " << t);
            // The reference maps the path itself and not its box: for a turned ellipse, the box
            // around the turned box would come out too large.
            QRectF const expected = transforms[t].map(shapes[s]).boundingRect();
            QRectF const actual = mappedPathBounds(shapes[s], transforms[t]);
            // Compared field by field: QRectF's own comparison is fuzzy.
            for (auto const field : {&QRectF::x, &QRectF::y, &QRectF::width, &QRectF::height}) {
                double const a = (actual.*field)();
                double const e = (expected.*field)();
                // Only NaN differs from itself. EXPECT_EQ would fail for two NaNs, so in this
                // branch a passes only if it is NaN too.
                if (e != e)
                    EXPECT_NE(a, a);
                else
                    EXPECT_EQ(a, e);
            }
        }
    }
}

} // namespace
