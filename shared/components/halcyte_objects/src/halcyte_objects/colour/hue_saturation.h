#pragma once

namespace ColourApi {

struct AB;
struct HSB;
class Source;

// Hue and saturation in the u'v' plane around the white point of a source:
// saturation 0 is the white point, 1 the hue boundary (see hue_table.h).

// Sets `ab` to the point of the hue and saturation; brightness plays no part.
// A hue outside -60 to 360 (not wrapped) or not a number leaves `ab` unchanged.
void HStoAB(HSB const& hsb, Source const& source, AB& ab);

// Sets the hue, the saturation (above 1 outside the boundary) and brightness 1
// of `hsb`. A point whose direction from the white meets no boundary segment,
// such as the white point itself, leaves `hsb` unchanged.
void ABtoHS(AB const& ab, Source const& source, HSB& hsb);

} // namespace ColourApi
