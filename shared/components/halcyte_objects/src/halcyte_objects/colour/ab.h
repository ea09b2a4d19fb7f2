#pragma once

namespace ColourApi {

// A chromaticity in the CIE 1976 u'v' plane: a is u', b is v'.
struct AB
{
    double a = 0.0;
    double b = 0.0;
};

} // namespace ColourApi
