#include "moved_path_bounds.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <cstring>

namespace {

std::array<double, 4> movedPathLinearPart(QTransform const& transform)
{
    return {transform.m11(), transform.m12(), transform.m21(), transform.m22()};
}

bool movedPathFinite(MappedPathExtremes const& e)
{
    return std::isfinite(e.minX) && std::isfinite(e.maxX) && std::isfinite(e.minY) && std::isfinite(e.maxY);
}

} // namespace

bool MovedPathBounds::sameLinearPart(QTransform const& transform) const
{
    // Compared by their bits: a zero's sign can change a product's.
    std::array<double, 4> const linear = movedPathLinearPart(transform);
    return std::memcmp(linear.data(), m_linear.data(), sizeof(double) * linear.size()) == 0;
}

QRectF MovedPathBounds::bounds(QPainterPath const& path, QTransform const& transform)
{
    // Only where the transform adds both offsets to every mapped point (an
    // untranslated one maps points as they are) and neither offset is a
    // zero, whose sign the sum could take.
    QTransform::TransformationType const type = transform.type();
    double const dx = transform.dx();
    double const dy = transform.dy();
    if (type == QTransform::TxNone || type == QTransform::TxProject || dx == 0 || dy == 0 || !std::isfinite(dx) ||
        !std::isfinite(dy))
        return mappedPathBounds(path, transform);
    if (!m_known || !sameLinearPart(transform)) {
        m_linear = movedPathLinearPart(transform);
        m_extremes = mappedPathExtremes(path, QTransform(m_linear[0], m_linear[1], m_linear[2], m_linear[3], 0, 0));
        m_known = true;
    }
    if (!m_extremes || !movedPathFinite(*m_extremes))
        return mappedPathBounds(path, transform);
    double const minX = m_extremes->minX + dx;
    double const maxX = m_extremes->maxX + dx;
    double const minY = m_extremes->minY + dy;
    double const maxY = m_extremes->maxY + dy;
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}
