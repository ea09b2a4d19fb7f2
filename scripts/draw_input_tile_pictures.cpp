// Draws the connector pictures of the video input tiles (DVI, SDI and HDMI,
// in grey, as seen looking into the socket) into the folder given as the
// only argument, each at its size and at twice that size ("@2x"). Build with
//   g++ -std=c++17 -fPIC draw_input_tile_pictures.cpp tile_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out widgets/pipeline/tiles/resources
#include "tile_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>

static QColor const shell(150, 150, 152);
static QColor const socket(44, 44, 46);
static QColor const pin(120, 120, 122);

// A wide D-shaped shell with three rows of eight pins and the flat blade
// with its four pins at the right.
static void dvi(QPainter& p, double w, double h)
{
    double const inset = 3;
    QPainterPath outline;
    outline.moveTo(1, 1);
    outline.lineTo(w - 1, 1);
    outline.lineTo(w - 1 - inset, h - 1);
    outline.lineTo(1 + inset, h - 1);
    outline.closeSubpath();
    p.setPen(QPen(shell, 1.2));
    p.setBrush(socket);
    p.drawPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(pin);
    double const pitch = 3.2;
    double const left = 5;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 8; ++column)
            p.drawRect(QRectF(left + column * pitch, 4.5 + row * 4, 1.6, 1.6));
    }
    double const blade = left + 8 * pitch + 2.5;
    p.drawRect(QRectF(blade, h / 2 - 0.6, 6, 1.2));
    for (double dx : {0.0, 4.4}) {
        for (double dy : {-3.6, 2.0})
            p.drawRect(QRectF(blade + dx, h / 2 + dy, 1.6, 1.6));
    }
}

// A round bayonet socket: the collar with its two studs, the insulator and
// the centre pin.
static void sdi(QPainter& p, double w, double h)
{
    QPointF const centre(w / 2, h / 2);
    double const r = std::min(w, h) / 2 - 3;
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawRect(QRectF(0.5, centre.y() - 1.2, w - 1, 2.4));
    p.setPen(QPen(shell, 1.6));
    p.setBrush(socket);
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(pin, 1));
    p.setBrush(QColor(70, 70, 72));
    p.drawEllipse(centre, r * 0.55, r * 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawEllipse(centre, 1.4, 1.4);
}

// The flat trapezoid shell with the tongue of pins across its middle.
static void hdmi(QPainter& p, double w, double h)
{
    double const chamfer = 4;
    QPainterPath outline;
    outline.moveTo(1, 1);
    outline.lineTo(w - 1, 1);
    outline.lineTo(w - 1, h - 1 - chamfer);
    outline.lineTo(w - 1 - chamfer, h - 1);
    outline.lineTo(1 + chamfer, h - 1);
    outline.lineTo(1, h - 1 - chamfer);
    outline.closeSubpath();
    p.setPen(QPen(shell, 1.2));
    p.setBrush(socket);
    p.drawPath(outline);
    QRectF const tongue(5, h / 2 - 2.2, w - 10, 4.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 72));
    p.drawRect(tongue);
    p.setBrush(pin);
    for (double x = tongue.left() + 1; x < tongue.right() - 1; x += 2.2)
        p.drawRect(QRectF(x, tongue.top() + 0.6, 1.1, 1.4));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QString const dir = QString::fromLocal8Bit(argv[1]);
    make(dir, "images/tiles/dvi_connector_grey", 44, 18, dvi);
    make(dir, "images/tiles/sdi_connector_grey", 30, 22, sdi);
    make(dir, "images/tiles/hdmi_connector_grey", 34, 14, hdmi);
    return 0;
}
