// Draws the pictures of the network, failover and control tiles (the blue
// switch, the LEDs, the video source marks and the stacking marks) into the
// folder given as the only argument, each at its size and at twice that
// size ("@2x"). Build with
//   g++ -std=c++17 -fPIC draw_status_tile_pictures.cpp tile_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out widgets/pipeline/tiles/resources
#include "tile_pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// The switch while failover is on and this processor stands by: the lit
// switch's shape in blue.
static void blueIndicator(QPainter& p, double w, double h)
{
    drawSwitch(p, w, h, QColor(0, 121, 191), QColor(225, 240, 255), true);
}

// A round lamp with a bright centre; an unlit lamp is a dark grey disc.
static void led(QPainter& p, double w, double h, QColor const& colour, bool lit)
{
    QRectF const disc(0.5, 0.5, w - 1, h - 1);
    QRadialGradient glow(disc.center() - QPointF(1, 1), w / 2);
    glow.setColorAt(0, lit ? colour.lighter(170) : QColor(90, 90, 92));
    glow.setColorAt(1, lit ? colour.darker(120) : QColor(46, 46, 48));
    p.setPen(QPen(QColor(12, 12, 12), 0.8));
    p.setBrush(glow);
    p.drawEllipse(disc);
}

// A small screen: lit with a green tick when the source is present, dark
// with a red cross when it is missing.
static void source(QPainter& p, double w, double h, bool present)
{
    QRectF const screen(1.5, 0.5, w - 3, h - 1);
    p.setPen(QPen(QColor(150, 150, 152), 1));
    p.setBrush(present ? QColor(48, 70, 52) : QColor(40, 40, 42));
    p.drawRoundedRect(screen, 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    if (present) {
        p.setPen(QPen(QColor(0, 192, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(w / 2 - 3.5, h / 2);
        tick.lineTo(w / 2 - 1, h / 2 + 2.5);
        tick.lineTo(w / 2 + 4, h / 2 - 3);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(QColor(225, 29, 37), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w / 2 - 3, h / 2 - 3), QPointF(w / 2 + 3, h / 2 + 3));
        p.drawLine(QPointF(w / 2 + 3, h / 2 - 3), QPointF(w / 2 - 3, h / 2 + 3));
    }
}

// Three stacked sheets seen from the side in one colour.
static void stacking(QPainter& p, double w, double h, QColor const& colour)
{
    drawStackedSheets(p, w, colour, 3.8, 4.4, 20);
    Q_UNUSED(h)
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QString const dir = QString::fromLocal8Bit(argv[1]);
    make(dir, "images/style/tile_indicator_blue", 32, 12, blueIndicator);
    make(dir, "images/style/led_green", 10, 10, [](QPainter& p, double w, double h) { led(p, w, h, QColor(0, 200, 40), true); });
    make(dir, "images/style/led_red", 10, 10, [](QPainter& p, double w, double h) { led(p, w, h, QColor(225, 29, 37), true); });
    make(dir, "images/tiles/failover_source_ok", 22, 13, [](QPainter& p, double w, double h) { source(p, w, h, true); });
    make(dir, "images/tiles/failover_source_missing", 22, 13, [](QPainter& p, double w, double h) { source(p, w, h, false); });
    make(dir, "images/tiles/stacking_green_13x14", 13, 14, [](QPainter& p, double w, double h) { stacking(p, w, h, QColor(0, 192, 0)); });
    make(dir, "images/tiles/stacking_grey_13x14", 13, 14, [](QPainter& p, double w, double h) { stacking(p, w, h, QColor(110, 110, 112)); });
    make(dir, "images/tiles/stacking_red_13x14", 13, 14, [](QPainter& p, double w, double h) { stacking(p, w, h, QColor(225, 29, 37)); });
    make(dir, "images/tiles/stacking_white_13x14", 13, 14, [](QPainter& p, double w, double h) { stacking(p, w, h, QColor(235, 235, 235)); });
    return 0;
}
