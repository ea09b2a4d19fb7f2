/*
 * Paints small pictures and writes them as PNG files. make() runs a caller's drawing function on a
 * transparent image at normal size and again at double size, and the two shape functions are there
 * for such a callback to use. They work in logical units and leave their last pen and brush set on
 * the painter.
 */
#include "tile_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

void make(QString const& dir, QString const& name, int width, int height,
          std::function<void(QPainter&, double, double)> const& draw)
{
    for (int k : {1, 2}) {
        QImage image(width * k, height * k, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The callback gets the same logical size in both passes: a 40 x 20 picture fills 80 x 40
        // pixels when k is 2.
        painter.scale(k, k);
        draw(painter, width, height);
        painter.end();
        QString const path = dir + QLatin1Char('/') + name + (k == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(path).path());
        image.save(path);
    }
}

void drawSwitch(QPainter& p, double w, double h, QColor const& track, QColor const& knob, bool on)
{
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(track);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), (h - 2) / 2, (h - 2) / 2);
    double const size = h - 4;
    // The knob keeps 2 units from either end: for 40 x 20 its size is 16, and x is 22 when on and
    // 2 when off.
    double const x = on ? w - 2 - size : 2;
    p.setPen(Qt::NoPen);
    p.setBrush(knob);
    p.drawEllipse(QRectF(x, 2, size, size));
}

void drawStackedSheets(QPainter& p, double w, QColor const& colour, double spacing, double depth, int darkening)
{
    for (int i = 0; i < 3; ++i) {
        double const y = 1.5 + i * spacing;
        QPainterPath sheet;
        sheet.moveTo(w / 2, y);
        sheet.lineTo(w - 1, y + depth / 2);
        sheet.lineTo(w / 2, y + depth);
        sheet.lineTo(1, y + depth / 2);
        sheet.closeSubpath();
        p.setPen(QPen(QColor(16, 16, 16), 0.8));
        // A factor of 100 leaves the colour as it is, so a darkening of 20 gives 100, 120 and 140.
        p.setBrush(colour.darker(100 + darkening * i));
        p.drawPath(sheet);
    }
}
