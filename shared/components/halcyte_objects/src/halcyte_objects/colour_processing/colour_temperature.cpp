#include "colour_temperature.h"

quint32 temperatureToChromaticity(quint16 kelvin)
{
    // The daylight locus has one cubic up to 7000 K and another above.
    double const t = kelvin;
    double const a0 = kelvin <= 7000 ? 0.244063 : 0.237040;
    double const a1 = kelvin <= 7000 ? 0.09911 : 0.24748;
    double const a2 = kelvin <= 7000 ? 2.9678 : 1.9018;
    double const a3 = kelvin <= 7000 ? -4.6070 : -2.0064;
    double const x = a0 + a1 * 1e3 / t + a2 * 1e6 / (t * t) + a3 * 1e9 / (t * t * t);
    double const y = 2.87 * x - 3.0 * x * x - 0.275;
    return quint32(quint16(x * 65536.0)) | (quint32(quint16(y * 65536.0)) << 16);
}
