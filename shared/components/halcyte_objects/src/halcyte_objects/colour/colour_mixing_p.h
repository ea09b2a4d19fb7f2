#pragma once

#include "cmy.h"

namespace ColourApi {

struct HSB;

// The uncalibrated densities of a hue, saturation and brightness: the hue
// picks one of six 60-degree sectors, saturation and brightness scale the
// sector's densities. A hue that is not finite gives white at that brightness.
CMY hueSectorCmy(HSB const& hsb);

} // namespace ColourApi
