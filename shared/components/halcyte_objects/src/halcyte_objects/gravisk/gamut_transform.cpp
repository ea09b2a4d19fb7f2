/*
 * Serialises the output matrix and divisor of a colour transform into a byte array.
 */
#include "gamut_transform.h"

#include <QByteArray>

namespace Gravisk {

QByteArray packGamutTransform(GamutTransform const& transform)
{
    QByteArray bytes;
    bytes.reserve(int(transform.coefficients.size() * 4 + 1));
    for (qint32 coefficient : transform.coefficients) {
        // Shifting the unsigned value keeps two's complement: -2 is written as FF FF FF FE.
        quint32 const value = quint32(coefficient);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
    }
    bytes.append(char(transform.divisor));
    return bytes;
}

} // namespace Gravisk
