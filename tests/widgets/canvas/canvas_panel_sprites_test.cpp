/*
 * Checks that a panel drawn through CanvasPanelSprites gives exactly the pixels of its fill, marks
 * and outline painted one after another. layout() describes a panel, laidInParts() paints the
 * expected picture, and copied() paints the same panel through the sprites on an equal background.
 * The two images are compared whole and without tolerance, so a single blended or open pixel fails
 * the test. The last test covers which layouts suits() accepts.
 */
#include <widgets/canvas/scene/canvas_panel_sprites.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

namespace CanvasPanelSpritesTestCases {

// Smoothed marks on a clear image, as the corner stamps hold them.
QImage marks()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Fractional corners leave partly transparent pixels along the edges, so the copy must also
    // blend the marks with the fill exactly as direct painting does.
    painter.drawPolygon(QPolygonF({QPointF(0.3, 0.3), QPointF(5.6, 0.3), QPointF(0.3, 5.6)}));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0, 255, 0));
    painter.drawEllipse(QRectF(2.8, 2.7, 8, 8));
    return image;
}

// With the marks' top left part at (1, 2) when stamped (by the stamp's key).
CanvasPanelSprites::Layout layout(QSize const& size, QRect const& fill, QColor const& colour, qint64 stamp)
{
    CanvasPanelSprites::Layout made;
    made.fill = colour.rgba64();
    made.outline = QColor(Qt::black).rgba64();
    made.size = size;
    made.fillPixels = fill;
    // A stamp of 0 means a panel without marks; the source and place are then left at their
    // defaults.
    if (stamp != 0) {
        made.stamp = stamp;
        // The ellipse ends at 10.8 and half the pen's width adds 0.5, so the marks reach 11.3 and
        // fit within 12 pixels.
        made.stampSource = QRect(0, 0, 12, 12);
        made.stampAt = QPoint(1, 2);
    }
    return made;
}

// A striped background, so that any pixel left open or blended shows.
QImage background(QImage::Format format)
{
    QImage image(48, 40, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    return image;
}

// The panel's parts laid one by one at `at` on the background.
QImage laidInParts(QImage::Format format, QPoint const& at, CanvasPanelSprites::Layout const& layout,
                   QImage const* stamp)
{
    QImage parts = background(format);
    QPainter painter(&parts);
    // The order counts: marks lie over the fill, and the outline comes last because it covers both
    // where they overlap.
    painter.fillRect(layout.fillPixels.translated(at), QColor::fromRgba64(QRgba64::fromRgba64(layout.fill)));
    if (stamp)
        painter.drawImage(at + layout.stampAt, *stamp, layout.stampSource);
    QRect const span(at, layout.size);
    // The side edges start one row down and are two rows shorter, as the top and bottom edges
    // already hold the corners. QRect's right() and bottom() are the last pixels inside, so a
    // width of 31 from x = 7 ends at 37.
    for (QRect const& edge : {QRect(span.left(), span.top(), span.width(), 1),
                              QRect(span.left(), span.bottom(), span.width(), 1),
                              QRect(span.left(), span.top() + 1, 1, span.height() - 2),
                              QRect(span.right(), span.top() + 1, 1, span.height() - 2)})
        painter.fillRect(edge, Qt::black);
    painter.end();
    return parts;
}

QImage copied(QImage::Format format, QPoint const& at, CanvasPanelSprites& sprites,
              CanvasPanelSprites::Layout const& layout, QImage const* stamp)
{
    QImage image = background(format);
    QPainter painter(&image);
    sprites.draw(&painter, at, layout, stamp);
    painter.end();
    return image;
}

TEST(CanvasPanelSprites, CopyPutsDownThePixelsOfThePartsLaidInTurn)
{
    struct Case {
        char const* name;
        QSize size;
        QRect fill;
        QColor colour;
        bool stamped;
    };
    // In the first two cases the fill stops a pixel short at the right and bottom, where the
    // outline covers the rest. In the last it runs beneath the whole outline, which must still
    // win.
    Case const cases[] = {
        {"on whole pixels", QSize(31, 25), QRect(0, 0, 30, 24), QColor(192, 192, 192), false},
        {"with marks", QSize(31, 25), QRect(0, 0, 30, 24), QColor(32, 64, 128), true},
        {"fill inside the outline", QSize(32, 26), QRect(1, 1, 30, 24), QColor(192, 192, 192), true},
        {"fill over the outline all round", QSize(32, 26), QRect(0, 0, 32, 26), QColor::fromHsv(200, 60, 250), true},
    };
    QImage const stamp = marks();
    for (Case const& c : cases)
        for (QImage::Format const format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(format);
            CanvasPanelSprites::Layout const made = layout(c.size, c.fill, c.colour, c.stamped ? stamp.cacheKey() : 0);
            ASSERT_TRUE(CanvasPanelSprites::suits(made));
            QPoint const at(7, 5);
            QImage const* const marked = c.stamped ? &stamp : nullptr;
            QImage const parts = laidInParts(format, at, made, marked);
            // New for each case and format, so the first draw has to build the sprite and the
            // second can use the kept one; both must give the same pixels.
            CanvasPanelSprites sprites;
            EXPECT_TRUE(copied(format, at, sprites, made, marked) == parts) << "new";
            EXPECT_TRUE(copied(format, at, sprites, made, marked) == parts) << "again";
        }
}

TEST(CanvasPanelSprites, KeepsCopyingRightPastAFullSheet)
{
    CanvasPanelSprites sprites;
    QImage const stamp = marks();
    // More layouts than one sheet holds, each a new shade.
    for (int i = 0; i < 1500; ++i) {
        // Red counts up to 255 and green steps by 40 at each wrap, so no two layouts share a
        // colour: i = 300 gives (44, 40, 90). Green ends at 200, within range.
        CanvasPanelSprites::Layout const made =
            layout(QSize(31, 25), QRect(0, 0, 30, 24), QColor(i % 256, (i / 256) * 40, 90), stamp.cacheKey());
        QImage const copy = copied(QImage::Format_RGB32, QPoint(3, 4), sprites, made, &stamp);
        // Each layout is drawn, since the draws are what fill the sheet, but the slower comparison
        // is made for every hundredth and for each one after 1280.
        if (i % 100 == 0 || i > 1280) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(copy == laidInParts(QImage::Format_RGB32, QPoint(3, 4), made, &stamp));
        }
    }
}

TEST(CanvasPanelSprites, SuitsOnlyOpaqueLayoutsOfSmallPanels)
{
    struct Case {
        char const* name;
        QSize size;
        QRect fill;
        QColor colour;
        QPoint stampAt;
        bool suits;
    };
    // A layout must be opaque over its whole size, with fill and marks inside it. A fill starting
    // at x = 2 leaves column 1 open beside the outline in column 0; marks 12 wide at x = 25 would
    // reach 37, past a width of 31.
    Case const cases[] = {
        {"fill and outline cover it", QSize(31, 25), QRect(0, 0, 30, 24), Qt::gray, QPoint(1, 2), true},
        {"translucent fill", QSize(31, 25), QRect(0, 0, 30, 24), QColor(0, 0, 255, 128), QPoint(1, 2), false},
        {"a gap inside the outline", QSize(31, 25), QRect(2, 1, 28, 23), Qt::gray, QPoint(1, 2), false},
        {"fill past the outline", QSize(31, 25), QRect(0, 0, 32, 24), Qt::gray, QPoint(1, 2), false},
        {"marks past the outline", QSize(31, 25), QRect(0, 0, 30, 24), Qt::gray, QPoint(25, 2), false},
        {"too large to keep", QSize(300, 250), QRect(0, 0, 300, 250), Qt::gray, QPoint(1, 2), false},
        {"a single row", QSize(31, 1), QRect(0, 0, 31, 1), Qt::gray, QPoint(0, 0), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Any key but 0 makes the marks count; suits() takes just the layout, so no image is
        // needed. The place is set afterwards because layout() puts in its own.
        CanvasPanelSprites::Layout made = layout(c.size, c.fill, c.colour, 1);
        made.stampAt = c.stampAt;
        EXPECT_EQ(CanvasPanelSprites::suits(made), c.suits);
    }
}

} // namespace CanvasPanelSpritesTestCases
