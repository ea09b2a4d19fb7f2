// Draws the pipeline tiles' shared pictures (tile backgrounds, the switch,
// the recess frames and the stacking indicator) into the folder given as the
// only argument, each at its size and at twice that size ("@2x"). Build with
//   g++ -std=c++17 -fPIC draw_pipeline_tile_pictures.cpp tile_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out widgets/pipeline/tiles/resources
#include "tile_pictures.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

// A rounded tile face: a dark vertical gradient with a thin rim; the
// selected face has a blue rim and a lighter, bluish top.
static void tile(QPainter& p, double w, double h, bool selected)
{
    QRectF const outer(0.5, 0.5, w - 1, h - 1);
    QLinearGradient face(0, 0, 0, h);
    if (selected) {
        face.setColorAt(0, QColor(58, 78, 104));
        face.setColorAt(1, QColor(30, 40, 56));
    } else {
        face.setColorAt(0, QColor(62, 62, 64));
        face.setColorAt(1, QColor(36, 36, 38));
    }
    p.setPen(QPen(selected ? QColor(86, 156, 230) : QColor(22, 22, 22), selected ? 1.5 : 1.0));
    p.setBrush(face);
    p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // A faint highlight along the top edge.
    p.setPen(QPen(selected ? QColor(140, 190, 240, 120) : QColor(255, 255, 255, 40), 1.0));
    p.drawLine(QPointF(6, 2), QPointF(w - 6, 2));
}

// A pill-shaped switch: the lit one green with a bright knob on the right,
// the dark one grey with its knob on the left.
static void indicator(QPainter& p, double w, double h, bool on)
{
    QColor const track = on ? QColor(40, 170, 70) : QColor(70, 70, 72);
    QColor const knob = on ? QColor(235, 255, 235) : QColor(150, 150, 152);
    drawSwitch(p, w, h, track, knob, on);
}

// A sunken frame: dark upper and left edges, light lower and right edges,
// the middle left clear for what it frames.
static void recess(QPainter& p, double w, double h)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 10, 10, 220), 1));
    p.drawLine(QPointF(0.5, h - 1), QPointF(0.5, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(w - 1, 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.drawLine(QPointF(1.5, h - 2), QPointF(1.5, 1.5));
    p.drawLine(QPointF(1.5, 1.5), QPointF(w - 2, 1.5));
    p.setPen(QPen(QColor(150, 150, 150, 160), 1));
    p.drawLine(QPointF(1, h - 0.5), QPointF(w - 0.5, h - 0.5));
    p.drawLine(QPointF(w - 0.5, h - 0.5), QPointF(w - 0.5, 1));
}

// Three stacked sheets seen from the side, lit or dim.
static void stacking(QPainter& p, double w, double h, bool on)
{
    drawStackedSheets(p, w, on ? QColor(110, 190, 255) : QColor(96, 96, 98), 3.5, 4, 25);
    Q_UNUSED(h)
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QString const dir = QString::fromLocal8Bit(argv[1]);
    make(dir, "images/style/tile_square_selected", 76, 76, [](QPainter& p, double w, double h) { tile(p, w, h, true); });
    make(dir, "images/style/tile_square_unselected", 76, 76, [](QPainter& p, double w, double h) { tile(p, w, h, false); });
    make(dir, "images/style/tile_rect_selected", 106, 76, [](QPainter& p, double w, double h) { tile(p, w, h, true); });
    make(dir, "images/style/tile_rect_unselected", 106, 76, [](QPainter& p, double w, double h) { tile(p, w, h, false); });
    make(dir, "images/style/tile_indicator_on", 32, 12, [](QPainter& p, double w, double h) { indicator(p, w, h, true); });
    make(dir, "images/style/tile_indicator_off", 32, 12, [](QPainter& p, double w, double h) { indicator(p, w, h, false); });
    make(dir, "images/tiles/tile_recess_20", 22, 22, recess);
    make(dir, "images/tiles/tile_recess_64", 66, 38, recess);
    make(dir, "images/tiles/tile_recess_96", 98, 56, recess);
    make(dir, "images/style/stacking_on_13x12", 13, 12, [](QPainter& p, double w, double h) { stacking(p, w, h, true); });
    make(dir, "images/style/stacking_off_13x12", 13, 12, [](QPainter& p, double w, double h) { stacking(p, w, h, false); });
    return 0;
}
