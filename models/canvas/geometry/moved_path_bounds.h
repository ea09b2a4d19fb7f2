#pragma once

#include "mapped_path_bounds.h"

#include <array>
#include <optional>

class QPainterPath;
class QRectF;
class QTransform;

// One path's bounds under transforms that move it without turning it: the
// extremes of its points under the transforms' common linear part are found
// once, and each translation is then added to them. A mapped point is its
// linear part plus the translation, added last and rounded once, and
// rounding keeps the order of sums: the extreme points are the same and
// the rectangle is the one mappedPathBounds gives, to the bit. A drag step
// so bounds each dragged fixture without walking its outline. Kept by the
// geometry cache beside each fixture's shape, which forgets it when the
// shape changes; GUI thread only.
class MovedPathBounds
{
public:
    // mappedPathBounds(path, transform). `path` must be the one the bounds
    // were last asked for, or forget() called since.
    QRectF bounds(QPainterPath const& path, QTransform const& transform);
    void forget() { m_known = false; }

private:
    bool sameLinearPart(QTransform const& transform) const;

    bool m_known = false;
    // m11, m12, m21 and m22 of the transform the extremes were found under.
    std::array<double, 4> m_linear{};
    std::optional<MappedPathExtremes> m_extremes;
};
