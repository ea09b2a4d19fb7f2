#pragma once

#include <gorvik_core/enum_indexed_array.h>

class InStream;
class OutStream;

// The emitters of an RGBF LED panel.
enum class LedEmitterColour : unsigned int {
    Red = 0,
    Green = 1,
    Blue = 2,
    F = 3,
};

// One double per emitter, such as the spectral preview's output levels; zero by default.
using LedEmitterArray = Gorvik::EnumIndexedArray<LedEmitterColour, double, LedEmitterColour::Red, LedEmitterColour(4)>;

// Start tag "array", a 32-bit count of 4, the four doubles in emitter order,
// end tag. Reading takes the stored count: stored values beyond four are read
// and dropped, emitters beyond a shorter count keep their values.
OutStream& operator<<(OutStream& out, LedEmitterArray const& values);
InStream& operator>>(InStream& in, LedEmitterArray& values);
