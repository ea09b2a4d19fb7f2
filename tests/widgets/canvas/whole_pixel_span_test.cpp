#include <widgets/canvas/scene/whole_pixel_span.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <gtest/gtest.h>

namespace WholePixelSpanTestCases {

int differingPixels(QImage const& a, QImage const& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// A rectangle is filled as a rectangle only where that lights the very
// pixels of its path's fill: on whole device pixels, wherever the rectangle
// lies and whatever the pixel ratio and image format; elsewhere it is left to
// the path.
TEST(FillsWholePixels, RectangleFillMatchesThePathFillWhereverItLies)
{
    struct Case {
        char const* name;
        QTransform world;
        QRectF rect;
        double pixelRatio;
        double opacity;
        bool asRect;
    };
    QRectF const panel(0, 0, 40, 20);
    Case const cases[] = {
        {"whole pixels", QTransform::fromTranslate(4, 4), panel, 1, 1, true},
        {"zoomed in on whole pixels", QTransform(2, 0, 0, 2, 6, 3), panel, 1, 1, true},
        {"mirrored", QTransform(-1, 0, 0, 1, 60, 4), panel, 1, 1, true},
        {"past the bottom right corner", QTransform::fromTranslate(70, 50), panel, 1, 1, true},
        {"half pixels", QTransform::fromTranslate(4.5, 3.5), panel, 1, 1, false},
        {"turned", QTransform().translate(40, 4).rotate(30), panel, 1, 1, false},
        {"translucent", QTransform::fromTranslate(4, 4), panel, 1, 0.75, false},
        {"high density", QTransform::fromTranslate(4, 4), panel, 2, 1, true},
        {"fractional density on whole device pixels", QTransform::fromTranslate(4, 4), panel, 1.5, 1, true},
        {"quarter density on whole device pixels", QTransform::fromTranslate(4, 4), panel, 1.25, 1, true},
        // Whole in world terms, but at 1.5 the left edge falls at
        // 1.4999999999999998: the rectangle fill rounds it down to light
        // column 1, the path's fill leaves that column out.
        {"fractional density a hair off half pixels", QTransform::fromTranslate(0.3, 0.3), QRectF(0.7, 1.7, 40, 20),
         1.5, 1, false},
    };
    QColor const colour(32, 64, 128, 160);
    for (Case const& c : cases)
        for (QImage::Format const format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(format);
            QImage asRect(96, 64, format);
            asRect.setDevicePixelRatio(c.pixelRatio);
            asRect.fill(Qt::white);
            QImage asPath = asRect;
            bool claimed = false;
            {
                QPainter painter(&asRect);
                painter.setOpacity(c.opacity);
                painter.setWorldTransform(c.world);
                claimed = fillsWholePixels(painter, c.rect);
                painter.fillRect(c.rect, colour);
            }
            {
                QPainter painter(&asPath);
                painter.setOpacity(c.opacity);
                painter.setWorldTransform(c.world);
                QPainterPath path;
                path.addRect(c.rect);
                painter.fillPath(path, colour);
            }
            EXPECT_EQ(claimed, c.asRect);
            if (claimed)
                EXPECT_EQ(differingPixels(asRect, asPath), 0);
        }
}

} // namespace WholePixelSpanTestCases
