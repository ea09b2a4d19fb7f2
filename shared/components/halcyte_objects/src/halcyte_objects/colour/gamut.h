#pragma once

#include <vector>

namespace ColourApi {

struct AB;

// How far a point lies from the white point relative to a gamut polygon
// (vertices ordered around the white) along the ray from the white through
// the point: 0 at the white, 1 on the boundary, above 1 outside. +infinity
// with fewer than two vertices or when the ray meets no edge.
double distanceFromWhitePoint(AB const& white, std::vector<AB> const& gamut, AB const& point);

// Pulls a point outside the gamut back along its ray to just inside the
// boundary. Returns true when the point was left as it was, false when it
// moved. With fewer than two vertices every point moves onto the white.
bool limitToGamut(AB const& white, std::vector<AB> const& gamut, AB& point);

} // namespace ColourApi
