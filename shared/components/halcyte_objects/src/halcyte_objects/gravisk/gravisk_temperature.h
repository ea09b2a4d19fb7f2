#pragma once

#include <QPointF>

#include <optional>

namespace Gravisk {

// The CIE 1931 xy of a black body of that temperature in kelvin.
QPointF convertTemperatureToXY(unsigned int kelvin);
// The correlated temperature of a white, or none when no black body fits it
// or the nearest one lies too far from it (squared xy distance 0.02 or more).
std::optional<unsigned int> convertXYToTemperature(QPointF const& xy);

} // namespace Gravisk
