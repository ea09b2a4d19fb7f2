/*
 * Rounds, scales and places rectangles, and measures and clips polygons, on Qt's types. The
 * integer and fractional overloads follow the same placement rules but differ in arithmetic:
 * QRect's right() and bottom() name the last pixel, one less than position plus size, hence the
 * corrections by 1. Both scaleRect forms take the size from scaleRectSize and then centre. clip
 * cuts the subject by one clip edge after another, using inside to choose points and intersect to
 * find the crossings.
 */
#include "geometry.h"

#include <QCoreApplication>
#include <QLineF>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cmath>

namespace {

// Scale modes travel in QVariants through the property models.
[[maybe_unused]] int const registeredMetaType = qRegisterMetaType<Gorvik::ScaleMode>("Gorvik::ScaleMode");

int ceilInt(qreal value)
{
    return static_cast<int>(std::ceil(value));
}

// A bare cast would truncate towards zero, giving -1 for -1.5 where this gives -2.
int floorInt(qreal value)
{
    return static_cast<int>(std::floor(value));
}

// The size part of scaleRect, alike for whole and fractional rectangles.
template <class Rect>
void scaleRectSize(Rect const& bounds, Gorvik::ScaleMode mode, Rect& rect)
{
    // A 400 x 200 rectangle in bounds of 100 x 100 becomes 100 x 50 with Fit and 200 x 100 with
    // Fill. Only the size matters to the callers, which set the position afterwards.
    switch (mode) {
    case Gorvik::OneToOne:
        break;
    case Gorvik::Fit:
        rect.setSize(rect.size().scaled(bounds.size(), Qt::KeepAspectRatio));
        break;
    case Gorvik::Fill:
        rect.setSize(rect.size().scaled(bounds.size(), Qt::KeepAspectRatioByExpanding));
        break;
    case Gorvik::Stretch:
        rect = bounds;
        break;
    }
}

} // namespace

namespace Gorvik {

QString scaleModeToString(ScaleMode mode)
{
    switch (mode) {
    case OneToOne:
        // Context and text are written as literals so that Qt's translation tools can extract
        // them.
        return QCoreApplication::translate("Gorvik::ScaleMode", "1:1");
    case Fit:
        return QCoreApplication::translate("Gorvik::ScaleMode", "Fit");
    case Fill:
        return QCoreApplication::translate("Gorvik::ScaleMode", "Fill");
    case Stretch:
        return QCoreApplication::translate("Gorvik::ScaleMode", "Stretch");
    }
    return QString();
}

QMargins ceil(QMarginsF const& margins)
{
    return QMargins(ceilInt(margins.left()), ceilInt(margins.top()), ceilInt(margins.right()),
                    ceilInt(margins.bottom()));
}

QMargins floor(QMarginsF const& margins)
{
    return QMargins(floorInt(margins.left()), floorInt(margins.top()), floorInt(margins.right()),
                    floorInt(margins.bottom()));
}

QSize ceil(QSizeF const& size)
{
    return QSize(ceilInt(size.width()), ceilInt(size.height()));
}

QSize floor(QSizeF const& size)
{
    return QSize(floorInt(size.width()), floorInt(size.height()));
}

QRect containedRect(QRectF const& r)
{
    // The second corner is inclusive, hence the - 1. A span from 0.5 to 3.5 gives pixels 1 and 2;
    // a span that holds no whole pixel gives a width of zero or less.
    return QRect(QPoint(ceilInt(r.x()), ceilInt(r.y())),
                 QPoint(floorInt(r.x() + r.width()) - 1, floorInt(r.y() + r.height()) - 1));
}

void scaleRect(QRect const& bounds, ScaleMode mode, QRect& rect)
{
    scaleRectSize(bounds, mode, rect);
    // Runs after the sizing, since it reads the new right and bottom. With bounds 0..99, a width
    // of 50 starts at 49 - 24 = 25, and a width of 200 at 49 - 99 = -50, overhanging both sides.
    rect.moveTopLeft(QPoint((bounds.left() + bounds.right()) / 2 - (rect.right() - rect.left()) / 2,
                            (bounds.top() + bounds.bottom()) / 2 - (rect.bottom() - rect.top()) / 2));
}

void scaleRect(QRectF const& bounds, ScaleMode mode, QRectF& rect)
{
    scaleRectSize(bounds, mode, rect);
    QSizeF const half = rect.size() / 2;
    QSizeF const boundsHalf = bounds.size() / 2;
    rect.moveTopLeft(bounds.topLeft() + QPointF(boundsHalf.width(), boundsHalf.height())
                     - QPointF(half.width(), half.height()));
}

QRect alignedRect(Qt::Alignment flags, QSize const& size, QRect const& rect)
{
    // Right wins if both horizontal flags are set. For a width of 30 in 0..99, right gives 99 - 30
    // + 1 = 70 and centre 70 / 2 = 35.
    int x = rect.left();
    if (flags & Qt::AlignRight)
        x = rect.right() - size.width() + 1;
    else if (flags & Qt::AlignHCenter)
        x += (rect.right() - rect.left() - size.width() + 1) / 2;
    // Vertically the order is reversed: centre wins over bottom.
    int y = rect.top();
    if (flags & Qt::AlignVCenter)
        y += (rect.bottom() - rect.top() - size.height() + 1) / 2;
    else if (flags & Qt::AlignBottom)
        y = rect.bottom() - size.height() + 1;
    return QRect(QPoint(x, y), size);
}

QRectF alignedRect(Qt::Alignment flags, QSizeF const& size, QRectF const& rect)
{
    // The same precedence as the integer form, but the edge is x + width, so no correction by 1 is
    // needed.
    qreal x = rect.x();
    if (flags & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (flags & Qt::AlignHCenter)
        x += (rect.width() - size.width()) * 0.5;
    qreal y = rect.y();
    if (flags & Qt::AlignVCenter)
        y += (rect.height() - size.height()) * 0.5;
    else if (flags & Qt::AlignBottom)
        y += rect.height() - size.height();
    return QRectF(QPointF(x, y), size);
}

Qt::Alignment alignmentForCorner(Qt::Corner corner)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return Qt::AlignTop | Qt::AlignLeft;
    case Qt::TopRightCorner:
        return Qt::AlignTop | Qt::AlignRight;
    case Qt::BottomLeftCorner:
        return Qt::AlignBottom | Qt::AlignLeft;
    case Qt::BottomRightCorner:
        return Qt::AlignBottom | Qt::AlignRight;
    }
    // Reached only by a value that is none of the four corners.
    return Qt::AlignTop | Qt::AlignLeft;
}

QPoint pointForCorner(Qt::Corner corner, QRect const& r)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return QPoint(r.left(), r.top());
    case Qt::TopRightCorner:
        // With left 10 and width 5, right() is 14 and the point is at 15, where the fractional
        // form puts it too.
        return QPoint(r.right() + 1, r.top());
    case Qt::BottomLeftCorner:
        return QPoint(r.left(), r.bottom() + 1);
    case Qt::BottomRightCorner:
        return QPoint(r.right() + 1, r.bottom() + 1);
    }
    return r.topLeft();
}

QPointF pointForCorner(Qt::Corner corner, QRectF const& r)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return QPointF(r.x(), r.y());
    case Qt::TopRightCorner:
        return QPointF(r.x() + r.width(), r.y());
    case Qt::BottomLeftCorner:
        return QPointF(r.x(), r.y() + r.height());
    case Qt::BottomRightCorner:
        return QPointF(r.x() + r.width(), r.y() + r.height());
    }
    return r.topLeft();
}

bool inside(QPointF const& p, QLineF const& line)
{
    QPointF const a = line.p1();
    QPointF const b = line.p2();
    // The sign of the cross product tells the side, so swapping the line's ends swaps the sides.
    // For a line from (0, 0) down to (0, 10) the inner side is x >= 0.
    return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x()) <= 0;
}

QPointF intersect(QLineF const& a, QLineF const& b)
{
    QPointF const a1 = a.p1();
    QPointF const a2 = a.p2();
    QPointF const b1 = b.p1();
    QPointF const b2 = b.p2();
    // The cross product of the two directions. Only an exact zero counts as parallel; nearly
    // parallel lines give a point far away.
    double const denominator = (b1.y() - b2.y()) * (a1.x() - a2.x()) - (b1.x() - b2.x()) * (a1.y() - a2.y());
    if (denominator == 0)
        return QPointF(0, 0);
    double const cross1 = a1.x() * a2.y() - a1.y() * a2.x();
    double const cross2 = b1.x() * b2.y() - b1.y() * b2.x();
    // For (0, 0)-(2, 2) and (0, 2)-(2, 0) the denominator is -8, cross1 is 0 and cross2 is -4,
    // which gives (1, 1).
    return (cross1 * (b1 - b2) - cross2 * (a1 - a2)) / denominator;
}

double area(std::vector<QPointF> const& polygon)
{
    if (polygon.size() < 2)
        return 0;
    double sum = 0;
    // Starting from the last point includes the closing edge.
    QPointF previous = polygon.back();
    for (QPointF const& point : polygon) {
        sum += previous.x() * point.y() - point.x() * previous.y();
        previous = point;
    }
    // The sum's sign depends on the winding, which the absolute value removes. Parts of a
    // self-crossing polygon with opposite windings cancel.
    return std::abs(sum / 2);
}

std::vector<QPointF> clip(std::vector<QPointF> const& subject, std::vector<QPointF> const& clipPolygon)
{
    std::vector<QPointF> result = subject;
    if (subject.size() < 3 || clipPolygon.size() < 3)
        return result;

    // Each pass keeps what lies inside one clip edge and feeds the next. The test for an empty
    // result protects input.back().
    for (std::size_t k = 0; k < clipPolygon.size() && !result.empty(); ++k) {
        QLineF const edge(clipPolygon[k], clipPolygon[(k + 1) % clipPolygon.size()]);
        std::vector<QPointF> const input = std::move(result);
        result.clear();
        QPointF s = input.back();
        for (QPointF const& e : input) {
            // The edge from s to e adds its crossing when it changes sides, and e when e is
            // inside. Entering across the line x = 0 from (-2, 5) to (2, 5) adds (0, 5) first and
            // then (2, 5), which keeps the outline in order.
            bool const sInside = inside(s, edge);
            if (inside(e, edge)) {
                if (!sInside)
                    result.push_back(intersect(QLineF(s, e), edge));
                result.push_back(e);
            } else if (sInside) {
                result.push_back(intersect(QLineF(s, e), edge));
            }
            s = e;
        }
    }

    // A point lying on a clip edge can be added both as itself and as a crossing. Neighbouring
    // repeats are dropped here, but the last point is not compared with the first.
    std::vector<QPointF> distinct;
    distinct.reserve(result.size());
    for (QPointF const& point : result) {
        if (distinct.empty() || distinct.back() != point)
            distinct.push_back(point);
    }
    return distinct;
}

} // namespace Gorvik
