#pragma once

#include <QtGlobal>

// The white point of a colour temperature in kelvin on the CIE daylight
// locus: x times 65536 in the low 16 bits, y times 65536 in the high 16 bits,
// both truncated toward zero.
quint32 temperatureToChromaticity(quint16 kelvin);
