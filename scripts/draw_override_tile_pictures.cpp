// Draws the pictures of the freeze and blackout tiles and the scroll marks
// of the test-pattern tile into the folder given as the only argument, each
// at its size and at twice that size ("@2x"). Build with
//   g++ -std=c++17 -fPIC draw_override_tile_pictures.cpp tile_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out widgets/pipeline/tiles/resources
#include "tile_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

// A six-armed ice crystal, each arm with two pairs of side branches.
static void freeze(QPainter& p, double w, double h)
{
    QPointF const centre(w / 2, h / 2);
    double const arm = w / 2 - 3;
    auto drawCrystal = [&](QPen const& pen) {
        p.setPen(pen);
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.translate(centre);
            p.rotate(i * 60.0);
            p.drawLine(QPointF(0, 0), QPointF(0, -arm));
            for (double at : {arm * 0.45, arm * 0.75}) {
                double const branch = at < arm * 0.5 ? arm * 0.3 : arm * 0.22;
                p.drawLine(QPointF(0, -at), QPointF(-branch * 0.8, -at - branch * 0.8));
                p.drawLine(QPointF(0, -at), QPointF(branch * 0.8, -at - branch * 0.8));
            }
            p.restore();
        }
    };
    drawCrystal(QPen(QColor(18, 36, 56), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawCrystal(QPen(QColor(170, 220, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 246, 255));
    p.drawEllipse(centre, 2.4, 2.4);
}

// A screen gone dark on its stand, with the standby mark on the glass.
static void blackout(QPainter& p, double w, double h)
{
    QRectF const screen(2.5, 5.5, w - 5, h - 15);
    p.setPen(QPen(QColor(150, 150, 152), 1.4));
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(26, 26, 28));
    glass.setColorAt(1, QColor(4, 4, 4));
    p.setBrush(glass);
    p.drawRoundedRect(screen, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 152));
    p.drawRect(QRectF(w / 2 - 2, screen.bottom() + 0.7, 4, 4));
    p.drawRoundedRect(QRectF(w / 2 - 8, screen.bottom() + 4.2, 16, 2.6), 1.2, 1.2);
    QPointF const centre = screen.center();
    double const radius = 6.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 120, 124), 2, Qt::SolidLine, Qt::RoundCap));
    QRectF const ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(ring, 120 * 16, 300 * 16);
    p.drawLine(QPointF(centre.x(), centre.y() - radius - 1.5), QPointF(centre.x(), centre.y() - 1));
    Q_UNUSED(h)
}

// An arrow on a dark round ground, pointing along `angle` degrees
// (0 right, 45 down to the right), readable over any pattern.
static void scrollMark(QPainter& p, double w, double h, double angle)
{
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.setBrush(QColor(20, 20, 20, 190));
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    p.translate(w / 2, h / 2);
    p.rotate(angle);
    double const r = w / 2 - 5;
    QPainterPath arrow;
    arrow.moveTo(-r, -1.6);
    arrow.lineTo(r - 5, -1.6);
    arrow.lineTo(r - 5, -5);
    arrow.lineTo(r + 1, 0);
    arrow.lineTo(r - 5, 5);
    arrow.lineTo(r - 5, 1.6);
    arrow.lineTo(-r, 1.6);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawPath(arrow);
    Q_UNUSED(h)
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QString const dir = QString::fromLocal8Bit(argv[1]);
    make(dir, "images/tiles/freeze", 40, 40, freeze);
    make(dir, "images/tiles/blackout", 40, 40, blackout);
    make(dir, "images/test_patterns/test_pattern_scroll_diagonal_22x22", 22, 22,
         [](QPainter& p, double w, double h) { scrollMark(p, w, h, 45); });
    make(dir, "images/test_patterns/test_pattern_scroll_right_22x22", 22, 22,
         [](QPainter& p, double w, double h) { scrollMark(p, w, h, 0); });
    return 0;
}
