/*
 * Moves the origin to the line's start and turns the x axis along the line, so shaft and heads are
 * laid out from 0 to its length, then puts the painter's state back.
 */
#include "arrow_drawing.h"

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

namespace Gorvik {

void drawArrow(QPainter& painter, QPen const& pen, QBrush const& brush, double headLength, double headWidth,
               QLineF const& line, bool doubleEnded)
{
    QPen const oldPen = painter.pen();
    QBrush const oldBrush = painter.brush();
    bool const antialiased = painter.testRenderHint(QPainter::Antialiasing);
    QTransform const oldTransform = painter.transform();
    painter.setRenderHint(QPainter::Antialiasing, true);

    double const length = line.length();
    double const start = doubleEnded ? headLength : 0.0;
    painter.translate(line.p1());
    // QLineF angles run counter-clockwise but the painter rotates clockwise, hence the minus sign.
    painter.rotate(-line.angle());

    painter.setPen(pen);
    // Ends at the base of each head, so a wide pen does not blunt the tip: length 100 with
    // headLength 10 gives 0 to 90, or 10 to 90 when double-ended.
    painter.drawLine(QPointF(start, 0), QPointF(length - headLength, 0));

    // An outline would grow the heads beyond headLength and headWidth.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(QPolygonF({QPointF(length, 0), QPointF(length - headLength, -headWidth / 2),
                                   QPointF(length - headLength, headWidth / 2)}));
    if (doubleEnded) {
        painter.drawPolygon(
            QPolygonF({QPointF(0, 0), QPointF(headLength, headWidth / 2), QPointF(headLength, -headWidth / 2)}));
    }

    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(oldPen);
    painter.setBrush(oldBrush);
    painter.setTransform(oldTransform);
}

} // namespace Gorvik
