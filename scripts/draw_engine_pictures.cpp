// Draws the pictures of the state machine's and the engine's actions into the folder given as
// the only argument (each at 22 pixels and at twice that size). Build with
//   g++ -std=c++17 -fPIC draw_engine_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out appengine/resources/icons
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
// Runs f once for each size. The painter is scaled by k, so f draws in a fixed 22-unit space and
// gives the same picture at 22 and 44 pixels.
static void make(const QString& dir, const QString& name, std::function<void(QPainter&)> f) {
    for (int k : {1, 2}) {
        QImage img(22 * k, 22 * k, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(k, k);
        // A default that f may replace. Its width is in drawing units, so it becomes 3 pixels at
        // double size.
        p.setPen(QPen(QColor(208, 208, 208), 1.5));
        f(p);
        // Painting has to be finished before the image is saved.
        p.end();
        img.save(dir + "/" + name + (k == 2 ? "_22x22@2x.png" : "_22x22.png"));
    }
}
// The same in a 22-unit space drawn at `size` pixels (and twice that).
static void makeSized(const QString& dir, const QString& name, int size, std::function<void(QPainter&)> f) {
    for (int k : {1, 2}) {
        QImage img(size * k, size * k, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The 22.0 keeps the division in floating point. Size 16 gives about 0.73 and, doubled,
        // 1.45; whole numbers would give 0 and 1.
        p.scale(k * size / 22.0, k * size / 22.0);
        p.setPen(QPen(QColor(208, 208, 208), 1.5));
        f(p);
        p.end();
        // arg fills both places, so 16 becomes "_16x16".
        QString suffix = QString("_%1x%1").arg(size);
        img.save(dir + "/" + name + suffix + (k == 2 ? "@2x.png" : ".png"));
    }
}
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString d = argv[1];
    make(d, "fixture_library", [](QPainter& p) { p.drawRect(QRectF(3.5, 5.5, 15, 11)); p.drawLine(QPointF(3.5, 9.5), QPointF(18.5, 9.5)); p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 16.5)); });
    // The link leaves the bottom of the first box, turns at (6.5, 15.5) and meets the left side of
    // the second.
    make(d, "fixture_network", [](QPainter& p) { p.drawRect(QRectF(3.5, 3.5, 6, 6)); p.drawRect(QRectF(12.5, 12.5, 6, 6)); p.drawLine(QPointF(6.5, 9.5), QPointF(6.5, 15.5)); p.drawLine(QPointF(6.5, 15.5), QPointF(12.5, 15.5)); });
    make(d, "back", [](QPainter& p) { p.drawLine(QPointF(14, 4), QPointF(7, 11)); p.drawLine(QPointF(7, 11), QPointF(14, 18)); });
    // The links stop at the circles' edges, as at 8 = 5.5 + 2.5, because the circles are unfilled
    // and a line to the centre would show.
    make(d, "topology", [](QPainter& p) { p.drawEllipse(QPointF(5.5, 5.5), 2.5, 2.5); p.drawEllipse(QPointF(16.5, 5.5), 2.5, 2.5); p.drawEllipse(QPointF(11, 16.5), 2.5, 2.5); p.drawLine(QPointF(8, 5.5), QPointF(14, 5.5)); p.drawLine(QPointF(15.5, 8), QPointF(12, 14)); });
    make(d, "record_preset", [](QPainter& p) { p.setBrush(QColor(208, 64, 64)); p.drawEllipse(QPointF(11, 11), 6, 6); });
    // The engine's own actions: finishing, grouping, rotating, disassociating.
    auto done = [](QPainter& p) { p.setPen(QPen(QColor(96, 200, 96), 2.5)); p.drawLine(QPointF(4, 11.5), QPointF(9, 16.5)); p.drawLine(QPointF(9, 16.5), QPointF(18, 5.5)); };
    auto cancel = [](QPainter& p) { p.setPen(QPen(QColor(220, 88, 88), 2.5)); p.drawLine(QPointF(5, 5), QPointF(17, 17)); p.drawLine(QPointF(17, 5), QPointF(5, 17)); };
    auto group = [](QPainter& p) { p.drawRect(QRectF(2.5, 2.5, 17, 17)); p.drawRect(QRectF(5.5, 5.5, 5, 5)); p.drawRect(QRectF(11.5, 11.5, 5, 5)); };
    // The same shapes as group with a dashed frame; the solid pen is set again before the inner
    // squares, or they would be dashed too.
    auto ungroup = [](QPainter& p) { p.setPen(QPen(QColor(208, 208, 208), 1.5, Qt::DashLine)); p.drawRect(QRectF(2.5, 2.5, 17, 17)); p.setPen(QPen(QColor(208, 208, 208), 1.5)); p.drawRect(QRectF(5.5, 5.5, 5, 5)); p.drawRect(QRectF(11.5, 11.5, 5, 5)); };
    // Only these four are also made at 16, which gives sixteen files with the doubled ones.
    for (int size : {16, 22}) {
        makeSized(d, "done", size, done);
        makeSized(d, "cancel", size, cancel);
        makeSized(d, "group", size, group);
        makeSized(d, "ungroup", size, ungroup);
    }
    // drawArc counts in sixteenths of a degree, hence the 16s. The arc runs anticlockwise from 30
    // to 310 degrees, and the arrowhead's corner sits in the opening on the right.
    makeSized(d, "rotate_selection", 22, [](QPainter& p) { p.drawArc(QRectF(4, 4, 14, 14), 30 * 16, 280 * 16); p.drawLine(QPointF(17.5, 6), QPointF(17.5, 10.5)); p.drawLine(QPointF(17.5, 10.5), QPointF(13, 10.5)); });
    // The link between the boxes is broken from 10 to 12, and the slash passes through the middle
    // of that gap at (11, 11).
    makeSized(d, "disassociate", 22, [](QPainter& p) { p.drawRect(QRectF(2.5, 7.5, 6, 7)); p.drawRect(QRectF(13.5, 7.5, 6, 7)); p.drawLine(QPointF(8.5, 11), QPointF(10, 11)); p.drawLine(QPointF(12, 11), QPointF(13.5, 11)); p.drawLine(QPointF(9.5, 6), QPointF(12.5, 16)); });
    return 0;
}
