#include <widgets/canvas/scene/whole_pixel_span.h>

#include <QBrush>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>
#include <vector>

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
            if (claimed) {
                EXPECT_EQ(differingPixels(asRect, asPath), 0);
            }
        }
}

// Device offsets of a corner or an end point: every sixteenth of a pixel,
// and hairs either side of a pixel's edge and of its centre.
std::vector<double> sweptOffsets()
{
    std::vector<double> offsets;
    for (int k = 0; k < 16; ++k)
        offsets.push_back(k / 16.0);
    for (double const hair : {1e-9, 1.0 / 256, 1.0 / 40})
        offsets.insert(offsets.end(), {hair, 1 - hair, 0.5 - hair, 0.5 + hair});
    return offsets;
}

// Under a zoom that puts the corners off whole pixels, a rectangle fill is
// claimed wherever it lights the path fill's very pixels, and only there.
TEST(FillsWholePixels, FractionalCornersClearOfPixelCentresFillAsThePath)
{
    std::vector<double> const offsets = sweptOffsets();
    QRectF const panel(3, 2, 30, 24);
    QBrush const brush(QColor(192, 192, 192));
    int claims = 0;
    for (double const scale : {1.03, 0.97, 0.61})
        for (double const dx : offsets)
            for (double const dy : offsets) {
                // The top left corner falls on (4 + dx, 5 + dy).
                QTransform const world(scale, 0, 0, scale, 4 + dx - scale * panel.x(), 5 + dy - scale * panel.y());
                QImage asRect(48, 40, QImage::Format_ARGB32_Premultiplied);
                asRect.fill(Qt::white);
                QImage asPath = asRect;
                bool claimed = false;
                {
                    QPainter painter(&asRect);
                    painter.setWorldTransform(world);
                    claimed = fillsWholePixels(painter, panel);
                    painter.fillRect(panel, brush);
                }
                {
                    QPainter painter(&asPath);
                    painter.setWorldTransform(world);
                    QPainterPath path;
                    path.addRect(panel);
                    painter.fillPath(path, brush);
                }
                if (claimed) {
                    ++claims;
                    EXPECT_EQ(differingPixels(asRect, asPath), 0) << scale << " " << dx << " " << dy;
                }
            }
    // Most offsets lie clear of the pixel centres.
    EXPECT_GT(claims, static_cast<int>(offsets.size() * offsets.size()));
}

// The pixels a rectangle's path fill lights are found wherever its corners
// fall, within rounding of a pixel centre too; a mirrored painter or a
// corner off the device gives none.
TEST(PathFillPixels, MatchThePathFillAtAnyOffset)
{
    std::vector<double> offsets = sweptOffsets();
    for (double const hair : {1.0 / 128, 1.0 / 64})
        offsets.insert(offsets.end(), {0.5 - hair, 0.5 + hair});
    QRectF const panel(3, 2, 30, 24);
    QColor const colour(32, 64, 128, 160);
    for (double const scale : {1.03, 0.97, 0.061})
        for (double const dx : offsets)
            for (double const dy : offsets) {
                QTransform const world(scale, 0, 0, scale, 4 + dx - scale * panel.x(), 5 + dy - scale * panel.y());
                QImage asPath(48, 40, QImage::Format_ARGB32_Premultiplied);
                asPath.fill(Qt::white);
                QImage asPixels = asPath;
                std::optional<QRect> lit;
                {
                    QPainter painter(&asPath);
                    painter.setWorldTransform(world);
                    lit = pathFillPixels(painter, panel);
                    QPainterPath path;
                    path.addRect(panel);
                    painter.fillPath(path, colour);
                }
                ASSERT_TRUE(lit.has_value());
                QPainter(&asPixels).fillRect(*lit, colour);
                EXPECT_EQ(differingPixels(asPath, asPixels), 0) << scale << " " << dx << " " << dy;
            }
    QImage image(48, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setWorldTransform(QTransform(-1, 0, 0, 1, 40, 4));
    EXPECT_FALSE(pathFillPixels(painter, panel).has_value());
    painter.setWorldTransform(QTransform::fromTranslate(20.3, 4.6));
    EXPECT_FALSE(pathFillPixels(painter, panel).has_value());
}

// Where pixelSpan gives a span, an unsmoothed 1-pixel cosmetic stroke of the
// rectangle between the points lights the span's edge pixels, and a
// square-capped line between points on one row or column the span itself,
// at every offset of either point.
TEST(PixelSpan, StrokesLightTheSpanAtAnyOffset)
{
    struct Case {
        char const* name;
        QSizeF size;
        bool line;
    };
    Case const cases[] = {
        {"panel", QSizeF(27.4, 19.2), false},
        {"panel two pixels across", QSizeF(1.3, 1.6), false},
        {"level line", QSizeF(9.7, 0), true},
        {"upright line", QSizeF(0, 6.2), true},
        {"line a pixel long", QSizeF(1, 0), true},
    };
    std::vector<double> const offsets = sweptOffsets();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A translucent line shows a pixel lit twice; the closed outline
        // meets itself at its corners, so it is compared opaque.
        QPen pen(QBrush(c.line ? QColor(0, 0, 0, 128) : QColor(Qt::black)), 1, Qt::SolidLine, Qt::SquareCap,
                 Qt::BevelJoin);
        pen.setCosmetic(true);
        int claims = 0;
        for (double const dx : offsets)
            for (double const dy : offsets) {
                QPointF const from(4 + dx, 5 + dy);
                QPointF const to(from.x() + c.size.width() + dy, from.y() + c.size.height() + dx);
                QLineF const segment(from, c.line ? QPointF(c.size.width() ? to.x() : from.x(),
                                                            c.size.height() ? to.y() : from.y())
                                                  : to);
                QImage stroked(48, 40, QImage::Format_ARGB32_Premultiplied);
                stroked.fill(Qt::white);
                QImage filled = stroked;
                std::optional<QRect> span;
                {
                    QPainter painter(&stroked);
                    span = pixelSpan(&painter, segment.p1(), segment.p2());
                    painter.setPen(pen);
                    if (c.line) {
                        painter.drawLine(segment);
                    } else {
                        QPainterPath path;
                        path.addRect(QRectF(segment.p1(), segment.p2()));
                        painter.drawPath(path);
                    }
                }
                if (!span)
                    continue;
                ++claims;
                {
                    QPainter painter(&filled);
                    if (c.line || span->width() < 3 || span->height() < 3) {
                        painter.fillRect(*span, pen.color());
                    } else {
                        QRect const& s = *span;
                        painter.fillRect(QRect(s.left(), s.top(), s.width(), 1), pen.color());
                        painter.fillRect(QRect(s.left(), s.bottom(), s.width(), 1), pen.color());
                        painter.fillRect(QRect(s.left(), s.top() + 1, 1, s.height() - 2), pen.color());
                        painter.fillRect(QRect(s.right(), s.top() + 1, 1, s.height() - 2), pen.color());
                    }
                }
                EXPECT_EQ(differingPixels(stroked, filled), 0) << dx << " " << dy;
            }
        EXPECT_GT(claims, 0);
    }
}

// No span where the stroker may place the points otherwise or drop the
// stroke: points under a pixel apart, off the device, or a painter that
// turns, smooths or rounds the Qt 4 way.
TEST(PixelSpan, DeclinesWhereTheStrokerPlacesPointsOtherwise)
{
    struct Case {
        char const* name;
        QTransform world;
        QPointF from;
        QPointF to;
        QPainter::RenderHints hints;
    };
    Case const cases[] = {
        {"under a pixel apart", QTransform(), QPointF(4.2, 5.5), QPointF(4.9, 9.5), {}},
        {"past the right edge", QTransform(), QPointF(4.2, 5.5), QPointF(48.5, 9.5), {}},
        {"above the top edge", QTransform(), QPointF(4.2, -0.5), QPointF(20.5, 9.5), {}},
        {"turned", QTransform().rotate(10), QPointF(4.2, 5.5), QPointF(20.5, 9.5), {}},
        {"smoothed", QTransform(), QPointF(4.2, 5.5), QPointF(20.5, 9.5), QPainter::Antialiasing},
        {"Qt 4 rounding", QTransform(), QPointF(4.2, 5.5), QPointF(20.5, 9.5), QPainter::Qt4CompatiblePainting},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(48, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setWorldTransform(c.world);
        painter.setRenderHints(c.hints);
        EXPECT_FALSE(pixelSpan(&painter, c.from, c.to).has_value());
    }
}

} // namespace WholePixelSpanTestCases
