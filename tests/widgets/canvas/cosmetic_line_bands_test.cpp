/*
 * Checks that lines drawn through CosmeticLineBands match QPainter::drawLine pixel for pixel on a
 * raster image with a system clip. A helper renders the same scene by either path, and the first
 * test compares the two results over every mix of clip region, image format, pen and transform.
 * The second test starts from a painter that has its own clip and checks that the clip survives
 * and still holds.
 */
#include <widgets/canvas/scene/cosmetic_line_bands.h>

#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <gtest/gtest.h>

namespace CosmeticLineBandsTestCases {

QPen cosmeticPen(QColor const& colour, double width, Qt::PenStyle style)
{
    QPen pen(QBrush(colour), width, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// Long shallow and steep lines, crossing the image and leaving it, through
// the pen and transform, on a grey image whose engine clips to `region`;
// drawn by the bands when asked, else by the painter.
QImage drawn(QImage::Format format, QRegion const& region, QPen const& pen, QTransform const& world, bool banded)
{
    QImage image(120, 90, format);
    image.fill(QColor(200, 210, 220));
    // An empty region means no system clip here, so nothing is set. Otherwise the clip is in place
    // before the painter opens on the image.
    if (!region.isEmpty())
        image.paintEngine()->setSystemClip(region);
    QPainter painter(&image);
    painter.setWorldTransform(world);
    painter.setPen(pen);
    QLineF const lines[] = {QLineF(110, 5, 3, 31), QLineF(2, 3, 117, 80), QLineF(40, -20, 47, 130),
                            QLineF(-30, 44.5, 150, 44.5), QLineF(60.25, 10.75, 60.25, 70.5)};
    if (banded) {
        // Scoped to this branch, so the bands object is destroyed before the rectangle below is
        // filled.
        CosmeticLineBands bands(&painter);
        for (QLineF const& line : lines) {
            bands.drawLine(line);
            EXPECT_FALSE(painter.hasClipping()) << "each line leaves the painter unclipped";
        }
    } else {
        for (QLineF const& line : lines)
            painter.drawLine(line);
    }
    // Drawn after the lines: not clipped by their bands.
    painter.fillRect(QRectF(100, 70, 15, 15), Qt::darkGreen);
    return image;
}

TEST(CosmeticLineBands, DrawsTheVeryPixelsOfThePainterWhateverTheRegion)
{
    struct Case {
        char const* name;
        QRegion region;
    };
    // The cut corner leaves rows of two widths: 120 pixels down to row 49, then 70. Among the
    // scattered rectangles, rows 20 to 29 hold two separate spans, x 0 to 29 and 50 to 109.
    Case const cases[] = {
        {"no system clip", QRegion()},
        {"one rectangle", QRegion(4, 6, 100, 70)},
        {"a rectangle less a corner", QRegion(0, 0, 120, 90).subtracted(QRegion(70, 50, 50, 40))},
        {"scattered rectangles", QRegion(0, 0, 30, 30) + QRegion(50, 20, 60, 15) + QRegion(10, 60, 100, 25)},
    };
    // With a half-transparent pen a pixel painted twice blends twice and shows. With dashes, a
    // pattern that restarts partway along a line shows.
    QPen const pens[] = {cosmeticPen(QColor(0, 0, 0, 128), 1, Qt::SolidLine),
                         cosmeticPen(QColor(225, 29, 37), 0, Qt::DashLine),
                         cosmeticPen(QColor(225, 29, 37, 128), 3, Qt::SolidLine)};
    QTransform const worlds[] = {QTransform(), QTransform(1.03, 0, 0, 1.03, 0.37, -1.61),
                                 QTransform(0.61, 0, 0, 0.61, 12.5, 3.25)};
    for (Case const& c : cases)
        for (QImage::Format const format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32})
            for (QPen const& pen : pens)
                for (QTransform const& world : worlds) {
                    SCOPED_TRACE(c.name);
                    SCOPED_TRACE(format);
                    SCOPED_TRACE(pen.widthF());
                    SCOPED_TRACE(world.m11());
                    EXPECT_TRUE(drawn(format, c.region, pen, world, true) ==
                                drawn(format, c.region, pen, world, false));
                }
}

TEST(CosmeticLineBands, LeavesAClippingPainterItsClip)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(10, 10, 20, 20));
    painter.setPen(cosmeticPen(Qt::black, 1, Qt::SolidLine));
    CosmeticLineBands bands(&painter);
    bands.drawLine(QLineF(0, 5, 59, 35));
    EXPECT_TRUE(painter.hasClipping());
    EXPECT_EQ(painter.clipBoundingRect(), QRectF(10, 10, 20, 20));
    painter.end();
    // At x = 2 the line is at y = 5 + 2 * 30 / 59, about 6, so this pixel would be black without
    // the clip.
    EXPECT_EQ(image.pixelColor(2, 6), QColor(Qt::white)) << "outside the painter's clip";
}

} // namespace CosmeticLineBandsTestCases
