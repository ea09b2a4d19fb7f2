// Draws the pictures of the state machine's actions into the folder given as
// the only argument (each at 22 pixels and at twice that size). Build with
//   g++ -std=c++17 -fPIC draw_engine_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out appengine/resources/icons
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
static void make(const QString& dir, const QString& name, std::function<void(QPainter&)> f) {
    for (int k : {1, 2}) {
        QImage img(22 * k, 22 * k, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(k, k);
        p.setPen(QPen(QColor(208, 208, 208), 1.5));
        f(p);
        p.end();
        img.save(dir + "/" + name + (k == 2 ? "_22x22@2x.png" : "_22x22.png"));
    }
}
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString d = argv[1];
    make(d, "fixture_library", [](QPainter& p) { p.drawRect(QRectF(3.5, 5.5, 15, 11)); p.drawLine(QPointF(3.5, 9.5), QPointF(18.5, 9.5)); p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 16.5)); });
    make(d, "fixture_network", [](QPainter& p) { p.drawRect(QRectF(3.5, 3.5, 6, 6)); p.drawRect(QRectF(12.5, 12.5, 6, 6)); p.drawLine(QPointF(6.5, 9.5), QPointF(6.5, 15.5)); p.drawLine(QPointF(6.5, 15.5), QPointF(12.5, 15.5)); });
    make(d, "back", [](QPainter& p) { p.drawLine(QPointF(14, 4), QPointF(7, 11)); p.drawLine(QPointF(7, 11), QPointF(14, 18)); });
    make(d, "topology", [](QPainter& p) { p.drawEllipse(QPointF(5.5, 5.5), 2.5, 2.5); p.drawEllipse(QPointF(16.5, 5.5), 2.5, 2.5); p.drawEllipse(QPointF(11, 16.5), 2.5, 2.5); p.drawLine(QPointF(8, 5.5), QPointF(14, 5.5)); p.drawLine(QPointF(15.5, 8), QPointF(12, 14)); });
    make(d, "record_preset", [](QPainter& p) { p.setBrush(QColor(208, 64, 64)); p.drawEllipse(QPointF(11, 11), 6, 6); });
    return 0;
}
