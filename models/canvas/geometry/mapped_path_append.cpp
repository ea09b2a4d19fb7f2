#include "mapped_path_append.h"

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <QVarLengthArray>

#include <cmath>

namespace {

// The mapped points of `path`, or false when appending them one by one
// could give other elements than addPath.
bool mappedPathAppendable(QPainterPath const& path, QTransform const& transform, QVarLengthArray<QPointF, 16>& points)
{
    if (transform.type() == QTransform::TxProject)
        return false;
    points.clear();
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element const element = path.elementAt(i);
        QPointF const point = transform.map(QPointF(element.x, element.y));
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return false;
        if (i > 0 && point == points.back())
            return false;
        points.append(point);
    }
    return true;
}

} // namespace

void appendMappedPath(QPainterPath& joined, QPainterPath const& path, QTransform const& transform)
{
    if (path.isEmpty())
        return;
    QVarLengthArray<QPointF, 16> points;
    if (!mappedPathAppendable(path, transform, points)) {
        joined.addPath(transform.map(path));
        return;
    }
    // A move after a lone move takes its place, as addPath drops a trailing
    // move; curves come as their three points.
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i).type) {
        case QPainterPath::MoveToElement:
            joined.moveTo(points[i]);
            break;
        case QPainterPath::LineToElement:
            joined.lineTo(points[i]);
            break;
        case QPainterPath::CurveToElement:
            joined.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}
