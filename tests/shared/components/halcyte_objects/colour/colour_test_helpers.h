#pragma once

#include <halcyte_objects/colour/ab.h>
#include <halcyte_objects/colour/hsb.h>
#include <halcyte_objects/colour/source.h>

#include <gtest/gtest.h>

#include <ostream>

namespace ColourApi {

inline void PrintTo(AB const& ab, std::ostream* os) { *os << "AB(" << ab.a << ", " << ab.b << ')'; }
inline void PrintTo(HSB const& hsb, std::ostream* os)
{
    *os << "HSB(" << hsb.hue << ", " << hsb.saturation << ", " << hsb.brightness << ')';
}

} // namespace ColourApi

// The white every test measures against.
inline ColourApi::Source const& whiteSource()
{
    static ColourApi::Source const source(6500);
    return source;
}

#define EXPECT_AB_NEAR(actual, ea, eb, tolerance) \
    do { \
        ColourApi::AB const ab_ = (actual); \
        EXPECT_NEAR(ab_.a, (ea), (tolerance)); \
        EXPECT_NEAR(ab_.b, (eb), (tolerance)); \
    } while (0)
