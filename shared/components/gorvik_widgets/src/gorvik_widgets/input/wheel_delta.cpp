/*
 * Picks the axis with the larger angle delta; a tie such as (120, 120) gives 120, vertical.
 */
#include "wheel_delta.h"

#include <QWheelEvent>

#include <cstdlib>

namespace Gorvik {

std::pair<int, Qt::Orientation> getWheelDeltaVec(QWheelEvent const& event)
{
    QPoint const delta = event.angleDelta();
    if (std::abs(delta.x()) > std::abs(delta.y()))
        return {delta.x(), Qt::Horizontal};
    return {delta.y(), Qt::Vertical};
}

} // namespace Gorvik
