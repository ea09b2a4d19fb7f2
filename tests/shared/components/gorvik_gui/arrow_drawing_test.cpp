/*
 * Draws one arrow on a small image, single and then double ended, and samples pixels for shaft,
 * head and tail. It also checks that drawArrow leaves the painter's pen, brush, render hint and
 * transform as they were.
 */
#include <gorvik_gui/arrow_drawing.h>

#include <gtest/gtest.h>

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <string>

namespace {

// Compares colours as 8-bit ARGB text, which is also readable in a failure message.
std::string hex(QColor const& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

TEST(DrawingHelpersTest, ArrowShaftHeadAndTailAndThePainterLeftAsItWas)
{
    QPen const shaft(QColor(255, 0, 0), 4);
    QBrush const head(QColor(0, 0, 255));
    struct Case {
        bool doubleEnded;
        QColor nearStart;
    } const cases[] = {
        {false, QColor(255, 0, 0)},
        {true, QColor(0, 0, 255)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.doubleEnded);
        QImage image(120, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPen const pen(Qt::green, 2);
        QBrush const brush(Qt::yellow);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A shift other than zero reveals a transform that was reset; it also adds 3 to x and 1 to
        // y in the samples below.
        painter.translate(3, 1);

        // Left to right along y = 19 in the painter's frame.
        Gorvik::drawArrow(painter, shaft, head, 20, 16, QLineF(7, 19, 107, 19), c.doubleEnded);

        EXPECT_EQ(painter.pen(), pen);
        EXPECT_EQ(painter.brush(), brush);
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
        EXPECT_EQ(painter.transform(), QTransform::fromTranslate(3, 1));
        painter.end();

        EXPECT_EQ(hex(image.pixelColor(10 + 3, 20)), hex(c.nearStart));
        EXPECT_EQ(hex(image.pixelColor(60 + 3, 20)), hex(QColor(255, 0, 0)));
        EXPECT_EQ(hex(image.pixelColor(100 + 3, 20)), hex(QColor(0, 0, 255)));
        // The head is wider than the shaft.
        EXPECT_EQ(hex(image.pixelColor(92 + 3, 23)), hex(QColor(0, 0, 255)));
        // Row 23 lies three below the axis, outside the 4-wide shaft but inside the head.
        EXPECT_EQ(hex(image.pixelColor(60 + 3, 23)), hex(QColor(Qt::white)));
    }
}

} // namespace
