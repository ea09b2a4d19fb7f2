/*
 * Paints small walls of seams into images and compares the result of drawing every seam with that
 * of drawing only those HiddenSeams::drawn returns. gridSeams packs place, direction and pen into
 * one number per seam, and drawn() unpacks them and paints in list order, later lines over earlier
 * ones. The first test wants equal images and, far out, far fewer lines. The second wants the full
 * list back under antialiasing, rotation or a translucent pen.
 */
#include <widgets/canvas/scene/hidden_seams.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace HiddenSeamsTestCases {

// The values index SeamPens::pens and are packed into each seam, so their order must match the
// initialiser there: Selected is 2 and takes the third pen.
enum { Plain, Disabled, Selected, Highlighted };

// The pens of the adjustment mode's seams at a level of detail.
struct SeamPens {
    // Widths are divided by the level of detail because the world transform scales them back: at
    // 0.5 a selected seam is 8 units wide, which is 4 pixels. lod must not be 0.
    explicit SeamPens(double lod)
        : pens{QPen(QColor(120, 120, 120), 1 / lod), QPen(QColor(200, 40, 40), 2 / lod, Qt::DashLine),
               QPen(QColor(255, 140, 0), 4 / lod), QPen(QColor(255, 230, 80), 4 / lod)}
    {
    }
    QPen pens[HiddenSeams::penCount];
};

// Every seam of a grid of modules, across and down, in one of two orders,
// each with the pen `penOf` gives it from its place and direction.
std::vector<quint32> gridSeams(int across, int down, bool rowByRow, std::function<int(int, int, bool)> const& penOf)
{
    // Both orders hold the same seams, across * (down + 1) horizontal and (across + 1) * down
    // vertical ones: 16 by 12 modules give 208 + 204 = 412.
    std::vector<quint32> seams;
    auto const add = [&](int x, int y, bool vertical) {
        seams.push_back(HiddenSeams::pack(x, y, vertical, penOf(x, y, vertical)));
    };
    // The order decides which seam ends up on top. Going row by row mixes the directions, while
    // the other branch puts every vertical seam over the horizontal ones.
    if (rowByRow) {
        for (int y = 0; y <= down; ++y)
            for (int x = 0; x <= across; ++x) {
                // The loops run one past the last module to reach the closing edges. At x ==
                // across only a vertical seam starts, and at y == down only a horizontal one.
                if (x < across)
                    add(x, y, false);
                if (y < down)
                    add(x, y, true);
            }
    } else {
        for (int y = 0; y <= down; ++y)
            for (int x = 0; x < across; ++x)
                add(x, y, false);
        for (int x = 0; x <= across; ++x)
            for (int y = 0; y < down; ++y)
                add(x, y, true);
    }
    return seams;
}

// The origin is in world units, before the painter's transform, and the order of the seams is
// their painting order.
struct Fixture {
    QPointF origin;
    std::vector<quint32> seams;
};

// The fixtures' seams as the canvas draws them, one line each, all of them
// or those `hidden` leaves to draw.
QImage drawn(QTransform const& world, QSizeF module, SeamPens const& pens, std::vector<Fixture> const& fixtures,
             HiddenSeams* hidden, bool antialiased = false, std::size_t* drawnCount = nullptr)
{
    QImage image(260, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 60, 90));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    // Transform and render hint are set before the seams are asked for, since `hidden` learns of
    // both only through the painter.
    painter.setWorldTransform(world);
    for (Fixture const& fixture : fixtures) {
        // The fill covers just 3 x 2 modules, so seams lie over two different colours and a
        // wrongly left out one shows against either.
        painter.fillRect(QRectF(fixture.origin, QSizeF(module.width() * 3, module.height() * 2)), Qt::darkCyan);
        // A null `hidden` takes the whole list, which gives the image to compare with.
        std::vector<quint32> const& seams =
            hidden ? hidden->drawn(painter, fixture.origin, module, pens.pens, fixture.seams) : fixture.seams;
        // Adds up over all fixtures without resetting, so the caller starts the count at 0.
        if (drawnCount)
            *drawnCount += seams.size();
        for (quint32 const seam : seams) {
            double const x = fixture.origin.x() + HiddenSeams::column(seam) * module.width();
            double const y = fixture.origin.y() + HiddenSeams::row(seam) * module.height();
            painter.setPen(pens.pens[HiddenSeams::pen(seam)]);
            painter.drawLine(HiddenSeams::vertical(seam) ? QLineF(x, y, x, y + module.height())
                                                         : QLineF(x, y, x + module.width(), y));
        }
    }
    return image;
}

// A fixed mixture of pens, so that runs of one pen are short and change.
int mixedPen(int x, int y, bool vertical)
{
    // Unsigned products wrap around on overflow, so every run gives the same pens. At 0, 0 the
    // horizontal seam has h = 0 and r = 0, Selected; the vertical one has h >> 3 = 10436598 and r
    // = 8, Highlighted.
    unsigned int const h = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ (vertical ? 83492791u : 0u);
    unsigned int const r = (h >> 3) % 10;
    return r < 5 ? Selected : r < 7 ? Plain : r < 9 ? Highlighted : Disabled;
}

TEST(HiddenSeams, LeavesEveryPixelAsDrawingEverySeam)
{
    struct Case {
        char const* name;
        std::function<int(int, int, bool)> penOf;
    };
    Case const cases[] = {
        {"all selected", [](int, int, bool) { return Selected; }},
        {"rows selected between plain columns", [](int, int, bool vertical) { return vertical ? Plain : Selected; }},
        {"columns highlighted over selected rows",
         [](int, int, bool vertical) { return vertical ? Highlighted : Selected; }},
        {"one highlighted among selected",
         [](int x, int y, bool vertical) { return x == 3 && y == 2 && !vertical ? Highlighted : Selected; }},
        {"edges disabled", [](int x, int y, bool) { return x == 0 || y == 0 ? Disabled : Selected; }},
        {"mixed", mixedPen},
    };
    // Levels of detail from far out to close in, each over a wall of
    // fixtures placed a fractional number of pixels apart, so that their
    // grids start all over a pixel.
    double const scales[] = {0.23, 0.5, 0.69, 1.0, 1.37, 3.65};
    // The second size is not square, so seams crowd differently across and down.
    QSizeF const modules[] = {QSizeF(2, 2), QSizeF(2.5, 1.75)};
    for (Case const& c : cases)
        for (bool const rowByRow : {false, true})
            for (double const scale : scales)
                for (QSizeF const& module : modules) {
                    SCOPED_TRACE(c.name);
                    SCOPED_TRACE(rowByRow);
                    SCOPED_TRACE(scale);
                    SCOPED_TRACE(module.width());
                    int const across = 16;
                    int const down = 12;
                    std::vector<Fixture> fixtures;
                    // The pitch is in pixels: 32 units of modules plus a gap of 1.37 at scale 0.5
                    // make 16.685, so each next fixture starts elsewhere within a pixel.
                    double const pitchX = (across * module.width() + 1.37) * scale;
                    double const pitchY = (down * module.height() + 2.11) * scale;
                    for (int i = 0; i < 24; ++i) {
                        QPointF const device(3.25 + pitchX * (i % 8) + 0.0625 * (i / 8),
                                             2.5 + pitchY * (i / 8) + 0.03125 * (i % 5));
                        // Dividing by the scale turns the pixel position into world units. The
                        // transform multiplies it back and shifts it, so the first fixture starts
                        // at pixel 3.62, 1.89.
                        fixtures.push_back({device / scale, gridSeams(across, down, rowByRow, c.penOf)});
                    }
                    QTransform const world(scale, 0, 0, scale, 0.37, -0.61);
                    SeamPens const pens(scale);
                    // One object serves all 24 fixtures of a combination and both drawings, but
                    // starts fresh for the next combination.
                    HiddenSeams hidden;
                    std::size_t count = 0;
                    EXPECT_TRUE(drawn(world, module, pens, fixtures, &hidden, false, &count) ==
                                drawn(world, module, pens, fixtures, nullptr));
                    // Drawing again takes the kept answers.
                    EXPECT_TRUE(drawn(world, module, pens, fixtures, &hidden) ==
                                drawn(world, module, pens, fixtures, nullptr));
                    // Comparing addresses works because `c` is a reference into the array. The 24
                    // fixtures have 24 * 412 = 9888 seams, so fewer than 2472 may be drawn. At
                    // these scales the lines lie closer together than their 4 pixel width.
                    if (&c == &cases[0] && scale <= 0.5) {
                        EXPECT_LT(count * 4, fixtures.size() * fixtures.front().seams.size())
                            << "most of a selected fixture's seams are painted over far "
                               "out";
                    }
                }
}

TEST(HiddenSeams, DrawsEverySeamWherePixelsAreNotForeseen)
{
    SeamPens const pens(0.5);
    std::vector<Fixture> const fixtures{
        {QPointF(10, 10), gridSeams(16, 16, false, [](int, int, bool) { return Selected; })}};
    QTransform const rotated = QTransform().rotate(30).scale(0.5, 0.5);
    SeamPens translucent(0.5);
    // With an alpha of 200 a later line blends with what lies beneath instead of replacing it. The
    // colour is set before `cases` is built, as each case copies its pens.
    translucent.pens[Selected].setColor(QColor(255, 140, 0, 200));
    struct Case {
        char const* name;
        QTransform world;
        SeamPens pens;
        bool antialiased;
    };
    Case const cases[] = {
        {"antialiased", QTransform::fromScale(0.5, 0.5), pens, true},
        {"rotated", rotated, pens, false},
        {"translucent pen", QTransform::fromScale(0.5, 0.5), translucent, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenSeams hidden;
        std::size_t count = 0;
        drawn(c.world, QSizeF(2, 2), c.pens, fixtures, &hidden, c.antialiased, &count);
        // Only the count matters here and the image is dropped. A grid of 16 by 16 has 272 + 272 =
        // 544 seams, and all must come back.
        EXPECT_EQ(count, fixtures.front().seams.size());
    }
}

} // namespace HiddenSeamsTestCases
