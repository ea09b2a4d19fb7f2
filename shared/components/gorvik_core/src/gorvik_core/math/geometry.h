#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <vector>

class QLineF;
class QMargins;
class QMarginsF;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QString;

// Plane geometry for the canvas, the markers and the video scaling: rounding,
// fitting and aligning rectangles, and polygon area and clipping. Coordinates
// follow Qt: x to the right, y downwards. Pure functions, usable on any thread.
namespace Gorvik {

// How scaleRect sizes a rectangle inside its bounds; shown to users as "1:1",
// "Fit", "Fill" and "Stretch".
enum ScaleMode : int {
    OneToOne = 0,
    // Scaled to fit inside, keeping the aspect ratio.
    Fit = 1,
    // Scaled to cover, keeping the aspect ratio.
    Fill = 2,
    // The bounds themselves.
    Stretch = 3,
};

// The translated "1:1", "Fit", "Fill" or "Stretch" (context "Gorvik::ScaleMode");
// an empty text for a value outside the enumeration.
QString scaleModeToString(ScaleMode mode);

// Each side rounded up (ceil) or down (floor) to an integer.
QMargins ceil(QMarginsF const& margins);
QMargins floor(QMarginsF const& margins);
QSize ceil(QSizeF const& size);
QSize floor(QSizeF const& size);

// The whole pixels that lie inside r.
QRect containedRect(QRectF const& r);

// Sizes rect by the mode, then centres it on bounds. A mode outside the
// enumeration keeps the size.
void scaleRect(QRect const& bounds, ScaleMode mode, QRect& rect);
void scaleRect(QRectF const& bounds, ScaleMode mode, QRectF& rect);

// A rectangle of the given size placed in rect by the horizontal (right,
// centre, else left) and vertical (centre, bottom, else top) flags; the
// layout direction plays no part.
QRect alignedRect(Qt::Alignment flags, QSize const& size, QRect const& rect);
QRectF alignedRect(Qt::Alignment flags, QSizeF const& size, QRectF const& rect);

Qt::Alignment alignmentForCorner(Qt::Corner corner);
// The corner's point just outside the integer rectangle's last row and column.
QPoint pointForCorner(Qt::Corner corner, QRect const& r);
QPointF pointForCorner(Qt::Corner corner, QRectF const& r);

// Whether p lies on the inner side of the line (the side where
// (x2 - x1)(p.y - y1) - (y2 - y1)(p.x - x1) <= 0); points on it count.
bool inside(QPointF const& p, QLineF const& line);
// Where the two infinite lines meet; (0, 0) for parallel lines.
QPointF intersect(QLineF const& a, QLineF const& b);
// The polygon's area, the last point joined to the first; 0 below two points.
double area(std::vector<QPointF> const& polygon);
// The part of subject inside clipPolygon, whose interior must lie on the
// inner side of every edge (for a screen rectangle: top-left, bottom-left,
// bottom-right, top-right). Either polygon with fewer than three points
// returns subject unchanged.
std::vector<QPointF> clip(std::vector<QPointF> const& subject, std::vector<QPointF> const& clipPolygon);

} // namespace Gorvik

Q_DECLARE_METATYPE(Gorvik::ScaleMode)
