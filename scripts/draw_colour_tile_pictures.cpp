// Draws the colour cube of the 3D LUT tile into the folder given as the only
// argument: the red, green and blue cube seen from its white corner, which
// sits in the middle, with the three faces that meet there shading from
// white out to the primaries and secondaries, 40 x 40 and at twice that size
// ("@2x"). Build with
//   g++ -std=c++17 -fPIC draw_colour_tile_pictures.cpp $(pkg-config --cflags --libs Qt5Gui)
// and run with QT_QPA_PLATFORM=offscreen ./a.out widgets/pipeline/tiles/resources
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QVector3D>

#include <array>
#include <cmath>

namespace {

// The screen directions in which red, green and blue fall from 1 to 0.
struct Axes {
    QPointF red;
    QPointF green;
    QPointF blue;
};

// The cube colour at a point, or false outside the cube; the point is
// measured from the white corner in units of the cube's edge.
bool cubeColour(QPointF const& p, Axes const& axes, QVector3D& colour)
{
    // Each visible face keeps one channel at 1 and spans the other two.
    struct Face {
        int fixed;
        QPointF u;
        QPointF v;
    };
    std::array<Face, 3> const faces{{{0, axes.green, axes.blue}, {1, axes.red, axes.blue}, {2, axes.red, axes.green}}};
    for (Face const& face : faces) {
        double const det = face.u.x() * face.v.y() - face.u.y() * face.v.x();
        double const a = (p.x() * face.v.y() - p.y() * face.v.x()) / det;
        double const b = (face.u.x() * p.y() - face.u.y() * p.x()) / det;
        if (a < -1e-9 || b < -1e-9 || a > 1 + 1e-9 || b > 1 + 1e-9)
            continue;
        float channels[3] = {1, 1, 1};
        int const others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        channels[others[face.fixed][0]] = float(1 - a);
        channels[others[face.fixed][1]] = float(1 - b);
        colour = QVector3D(channels[0], channels[1], channels[2]);
        return true;
    }
    return false;
}

void drawCube(QString const& dir, int scale)
{
    int const size = 40 * scale;
    double const edge = 19.0 * scale;
    QPointF const centre(size / 2.0, size / 2.0);
    double const c = std::cos(M_PI / 6);
    Axes const axes{QPointF(-c, 0.5), QPointF(c, 0.5), QPointF(0, -1)};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    int const samples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QVector3D sum;
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    QPointF const p((x + (sx + 0.5) / samples - centre.x()) / edge,
                                    (y + (sy + 0.5) / samples - centre.y()) / edge);
                    QVector3D colour;
                    if (cubeColour(p, axes, colour)) {
                        sum += colour;
                        ++inside;
                    }
                }
            }
            if (inside == 0)
                continue;
            double const alpha = double(inside) / (samples * samples);
            QVector3D const mean = sum / float(samples * samples);
            image.setPixel(x, y, qRgba(int(mean.x() * 255 + 0.5), int(mean.y() * 255 + 0.5),
                                       int(mean.z() * 255 + 0.5), int(alpha * 255 + 0.5)));
        }
    }
    // Thin dark edges between the faces and round the outline.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 110), 0.6 * scale));
    auto corner = [&](QPointF const& a) { return centre + a * edge; };
    for (QPointF const& axis : {axes.red, axes.green, axes.blue})
        painter.drawLine(centre, corner(axis));
    QPolygonF outline;
    outline << corner(axes.blue) << corner(axes.blue + axes.green) << corner(axes.green)
            << corner(axes.green + axes.red) << corner(axes.red) << corner(axes.red + axes.blue);
    painter.drawPolygon(outline);
    painter.end();
    QDir().mkpath(dir + QStringLiteral("/images"));
    image.save(dir + (scale == 2 ? QStringLiteral("/images/3d_lut_cube@2x.png") : QStringLiteral("/images/3d_lut_cube.png")));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    for (int scale : {1, 2})
        drawCube(QString::fromLocal8Bit(argv[1]), scale);
    return 0;
}
