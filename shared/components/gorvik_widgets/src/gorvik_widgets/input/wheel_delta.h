#pragma once

#include <Qt>

#include <utility>

class QWheelEvent;

namespace Gorvik {

// The wheel event's angle delta on its dominant axis: horizontal only when
// its magnitude is strictly larger. Pixel deltas are not used.
std::pair<int, Qt::Orientation> getWheelDeltaVec(QWheelEvent const& event);

} // namespace Gorvik
