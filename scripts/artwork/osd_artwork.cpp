// Draws the layers of the on-screen display remote and the project file
// icon into PNG files, at normal and double resolution. Not part of the
// build; run by hand when the artwork changes:
//   g++ -std=c++17 -fPIC osd_artwork.cpp $(pkg-config --cflags --libs Qt5Gui) -o osd_artwork
//   QT_QPA_PLATFORM=offscreen ./osd_artwork <osd image folder> <file icon folder>
// Each layer lines up with the hit test of the remote: the pad centred at
// half the image height, its ring out to R and its centre button out to r,
// the font and shortcut buttons in the right-hand quarter.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <functional>

namespace {

// Sizes and positions are in image pixels and written out for both resolutions, since the doubled
// ones are not exactly twice the normal ones (outer is 32 and 65). Only scale is a multiplier; the
// drawing functions apply it to pen widths, gaps, glyphs and corner radii.
struct Geometry {
    int width;
    int height;
    double scale;
    QPointF centre;
    double outer;
    double inner;
    QRectF font;
    QRectF jump;
};

// The hit test's numbers at both sizes.
Geometry const normal{87, 69, 1.0, QPointF(34.5, 34.5), 32, 16, QRectF(66, 2, 20, 15), QRectF(66, 51, 20, 15)};
Geometry const doubled{174, 138, 2.0, QPointF(69.5, 69.5), 65, 32, QRectF(131, 4, 43, 32), QRectF(131, 103, 43, 32)};

enum class Look { Plain, Hover, Pressed, Grey, GreyHover, GreyPressed };

// Has a case for each look and no default, so a compiler can warn when a new look lacks a fill.
// The invalid colour at the end is reached only by a value outside the enumeration.
QColor fillOf(Look look)
{
    switch (look) {
    case Look::Plain: return QColor(58, 62, 68);
    case Look::Hover: return QColor(82, 88, 97);
    case Look::Pressed: return QColor(42, 130, 218);
    case Look::Grey: return QColor(70, 70, 70);
    case Look::GreyHover: return QColor(92, 92, 92);
    case Look::GreyPressed: return QColor(55, 55, 55);
    }
    return QColor();
}

// The three grey looks share one ink through the default, so a look added to the enumeration gets
// that ink without any warning.
QColor inkOf(Look look)
{
    switch (look) {
    case Look::Plain: return QColor(215, 218, 222);
    case Look::Hover: return QColor(255, 255, 255);
    case Look::Pressed: return QColor(255, 255, 255);
    default: return QColor(140, 140, 140);
    }
}

// The ring segment around a direction (0 up, 90 right, ...), with gaps.
QPainterPath segment(Geometry const& g, double direction)
{
    double const gap = 3.0;
    // Turns the clockwise-from-up direction into Qt's arc angle, which runs anticlockwise from
    // three o'clock. Up (0) gives a start of 48 and a sweep of 84, so 48 to 132, centred on 90;
    // right (90) gives -42 to 42. Neighbours stay 6 degrees apart at both sizes.
    double const start = 90 - direction - 45 + gap;
    double const sweep = 90 - 2 * gap;
    double const r1 = g.outer - 0.5 * g.scale;
    // At normal size the segment spans radii 18 to 31.5, which leaves a clear band around the
    // centre button, whose rim ends at 16.
    double const r0 = g.inner + 2 * g.scale;
    QPainterPath path;
    QRectF const outerRect(g.centre.x() - r1, g.centre.y() - r1, 2 * r1, 2 * r1);
    QRectF const innerRect(g.centre.x() - r0, g.centre.y() - r0, 2 * r0, 2 * r0);
    path.arcMoveTo(outerRect, start);
    path.arcTo(outerRect, start, sweep);
    // The inner arc runs backwards from where the outer one ended. arcTo adds the first straight
    // side itself and closeSubpath the second; a sweep in the same sense would make the outline
    // cross itself.
    path.arcTo(innerRect, start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

// A triangle pointing away from the centre, placed along the middle of the ring. For up at normal
// size mid is 25, so the tip lies 28 and the base 22.5 from the centre, with corners 5 to either
// side, all within the segment.
QPainterPath arrow(Geometry const& g, double direction)
{
    double const mid = (g.outer + g.inner) / 2 + 1 * g.scale;
    double const size = 5 * g.scale;
    double const a = direction * M_PI / 180;
    // Image y grows downwards, hence the minus: 0 gives (0, -1), up, and 90 gives (1, 0), right.
    // side is the same vector turned by a right angle.
    QPointF const dir(std::sin(a), -std::cos(a));
    QPointF const side(-dir.y(), dir.x());
    QPointF const tip = g.centre + dir * (mid + size * 0.6);
    QPointF const base = g.centre + dir * (mid - size * 0.5);
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + side * size);
    path.lineTo(base - side * size);
    path.closeSubpath();
    return path;
}

void drawDirection(QPainter& p, Geometry const& g, double direction, Look look)
{
    p.fillPath(segment(g, direction), fillOf(look));
    p.fillPath(arrow(g, direction), inkOf(look));
}

void drawCentre(QPainter& p, Geometry const& g, Look look)
{
    // The rim is stroked half inside and half outside this radius, so pulling it in by half the
    // pen width puts the outer edge on g.inner: 15.5 + 0.5 = 16 at normal size.
    double const r = g.inner - 0.5 * g.scale;
    p.setBrush(fillOf(look));
    p.setPen(QPen(look == Look::Pressed ? QColor(120, 180, 240) : QColor(30, 32, 35), 1 * g.scale));
    p.drawEllipse(g.centre, r, r);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(int(9 * g.scale));
    font.setBold(true);
    p.setFont(font);
    // Replaces the rim's pen, because text is drawn with the current pen; it has to come after the
    // ellipse.
    p.setPen(inkOf(look));
    p.drawText(QRectF(g.centre.x() - r, g.centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("OSD"));
}

void drawButton(QPainter& p, Geometry const& g, QRectF const& rect, Look look)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fillOf(look));
    // The rectangle is already in image pixels, so the half-pixel inset is the same at both sizes,
    // while the corner radius follows the scale.
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3 * g.scale, 3 * g.scale);
}

// Paints the letter alone, without a button under it, so it can go over a button or into a
// transparent layer. It takes a colour rather than a look for the same reason.
void drawLetter(QPainter& p, Geometry const& g, bool large, QColor const& ink)
{
    QRectF const r = g.font;
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(int((large ? 12 : 8) * g.scale));
    p.setFont(font);
    p.setPen(ink);
    // The large letter takes the right half and the small one the left, set one unit lower. At
    // normal size the boxes run from 75 to 85 and from 67 to 77, so they overlap slightly.
    QRectF const half = large ? QRectF(r.center().x() - 1 * g.scale, r.top(), r.width() / 2, r.height())
                              : QRectF(r.left() + 1 * g.scale, r.top() + 1 * g.scale, r.width() / 2, r.height());
    p.drawText(half, Qt::AlignCenter, QStringLiteral("A"));
}

void drawList(QPainter& p, Geometry const& g, Look look)
{
    QRectF const r = g.jump;
    p.setPen(Qt::NoPen);
    p.setBrush(inkOf(look));
    // Quarters of the height put three rows at equal distances from each other and from the edges:
    // 54.75, 58.5 and 62.25 for the normal button, which spans 51 to 66.
    double const step = r.height() / 4;
    for (int i = 1; i <= 3; ++i) {
        double const y = r.top() + step * i;
        p.drawEllipse(QPointF(r.left() + r.width() * 0.28, y), 1.1 * g.scale, 1.1 * g.scale);
        p.drawRect(QRectF(r.left() + r.width() * 0.4, y - 0.6 * g.scale, r.width() * 0.38, 1.2 * g.scale));
    }
}

// Each button is filled before its letters or list, since later painting covers earlier.
void drawWhole(QPainter& p, Geometry const& g, Look look)
{
    for (double direction : {0.0, 90.0, 180.0, 270.0})
        drawDirection(p, g, direction, look);
    drawCentre(p, g, look);
    drawButton(p, g, g.font, look);
    drawLetter(p, g, false, inkOf(look));
    drawLetter(p, g, true, inkOf(look));
    drawButton(p, g, g.jump, look);
    drawList(p, g, look);
}

// Returns false when the image cannot be written, for example because the folder does not exist;
// it is not created here.
bool save(QString const& folder, QString const& name, Geometry const& g, std::function<void(QPainter&)> const& paint)
{
    QImage image(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before painting.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p);
    }
    QString const suffix = g.scale > 1 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
    return image.save(folder + QLatin1Char('/') + name + suffix);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before text is drawn, as fonts depend on it. It also removes the arguments Qt
    // itself understands, so argc is checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QString const osd = QString::fromLocal8Bit(argv[1]);
    QString const icons = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    for (Geometry const* g : {&normal, &doubled}) {
        auto const layer = [&](char const* name, std::function<void(QPainter&)> const& paint) {
            // save stands before the && so that it still runs after an earlier failure: one bad
            // file does not stop the others, yet the exit code becomes 1.
            ok = save(osd, QString::fromLatin1(name), *g, paint) && ok;
        };
        layer("OSD_Focus", [&](QPainter& p) {
            // The colour is constant out to 0.8 of the radius and then fades to nothing: at normal
            // size full to 27.2 and gone at 34, just beyond the ring.
            QRadialGradient glow(g->centre, g->outer + 2 * g->scale);
            glow.setColorAt(0.8, QColor(42, 130, 218, 160));
            glow.setColorAt(1.0, QColor(42, 130, 218, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(g->centre, g->outer + 2 * g->scale, g->outer + 2 * g->scale);
        });
        layer("OSD_Off", [&](QPainter& p) { drawWhole(p, *g, Look::Grey); });
        layer("OSD_Off_Mouseover", [&](QPainter& p) { drawWhole(p, *g, Look::GreyHover); });
        // Holds the centre button alone, unlike the two whole remotes above.
        layer("OSD_Off_Pressed", [&](QPainter& p) { drawCentre(p, *g, Look::GreyPressed); });
        struct Direction {
            char const* names[3];
            double angle;
        };
        Direction const directions[] = {
            {{"OSD_On_Up", "OSD_On_Up_Mouseover", "OSD_On_Up_Pressed"}, 0},
            {{"OSD_On_Right", "OSD_On_Right_Mouseover", "OSD_On_Right_Pressed"}, 90},
            {{"OSD_On_Down", "OSD_On_Down_Mouseover", "OSD_On_Down_Pressed"}, 180},
            {{"OSD_On_Left", "OSD_On_Left_Mouseover", "OSD_On_Left_Pressed"}, 270},
        };
        // The index i picks both the look here and the file name in the lists, so all of them must
        // keep the order normal, hover, pressed.
        Look const looks[] = {Look::Plain, Look::Hover, Look::Pressed};
        for (Direction const& d : directions)
            for (int i = 0; i < 3; ++i)
                layer(d.names[i], [&](QPainter& p) { drawDirection(p, *g, d.angle, looks[i]); });
        char const* const centres[] = {"OSD_On_Centre", "OSD_On_Centre_Mouseover", "OSD_On_Centre_Pressed"};
        char const* const fonts[] = {"OSD_On_Font", "OSD_On_Font_Mouseover", "OSD_On_Font_Pressed"};
        char const* const jumps[] = {"OSD_On_Jump", "OSD_On_Jump_Mouseover", "OSD_On_Jump_Pressed"};
        for (int i = 0; i < 3; ++i) {
            layer(centres[i], [&](QPainter& p) { drawCentre(p, *g, looks[i]); });
            // Painted without its letters, which get layers of their own below, whereas the jump
            // button includes its list.
            layer(fonts[i], [&](QPainter& p) { drawButton(p, *g, g->font, looks[i]); });
            layer(jumps[i], [&](QPainter& p) {
                drawButton(p, *g, g->jump, looks[i]);
                drawList(p, *g, looks[i]);
            });
        }
        // The marks: dim in the normal state, the current one bright over a
        // highlighted button.
        layer("OSD_On_Font_Large", [&](QPainter& p) { drawLetter(p, *g, true, inkOf(Look::Hover)); });
        layer("OSD_On_Font_Small", [&](QPainter& p) { drawLetter(p, *g, false, inkOf(Look::Hover)); });

        // The project file icon: a page with a folded corner over a grid of tiles.
        Geometry icon = *g;
        // save reads only the size and the scale from this copy; the pad's positions are left over
        // and unused.
        icon.width = icon.height = int(32 * g->scale);
        ok = save(icons, QStringLiteral("project_file_32x32"), icon, [&](QPainter& p) {
            // The page is laid out in a 32-unit square and multiplied up to pixels.
            double const k = g->scale;
            QPainterPath page;
            page.moveTo(6 * k, 2 * k);
            page.lineTo(20 * k, 2 * k);
            page.lineTo(26 * k, 8 * k);
            page.lineTo(26 * k, 30 * k);
            page.lineTo(6 * k, 30 * k);
            page.closeSubpath();
            p.fillPath(page, QColor(226, 229, 233));
            // Its slanted side matches the cut corner of the page, from (20, 2) to (26, 8).
            QPainterPath fold;
            fold.moveTo(20 * k, 2 * k);
            fold.lineTo(20 * k, 8 * k);
            fold.lineTo(26 * k, 8 * k);
            fold.closeSubpath();
            p.fillPath(fold, QColor(170, 175, 182));
            // Tiles of 4.3 at a step of 5.3 leave gaps of 1. The grid spans 9 to 23.9 across and
            // 12 to 26.9 down, inside the page and below the fold.
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    p.fillRect(QRectF((9 + column * 5.3) * k, (12 + row * 5.3) * k, 4.3 * k, 4.3 * k),
                               QColor(42, 130, 218));
        }) && ok;
    }
    return ok ? 0 : 1;
}
