#pragma once

namespace ColourApi {

// The single-precision value of pi that the stored hue and gamut geometry was
// computed with; angles must agree with it to land on the same segments.
constexpr double ColourPi = 3.1415927410125732;
constexpr double ColourTwoPi = 6.2831854820251465;

} // namespace ColourApi
