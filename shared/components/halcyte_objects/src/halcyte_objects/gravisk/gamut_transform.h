#pragma once

#include <QtGlobal>

#include <array>

class QByteArray;

namespace Gravisk {

// The colour transform a panel applies: the output matrix in fixed point
// (row by row, scaled by 2^26 over the divisor), the input correction matrix
// (row by row, scaled by 1024) and the divisor. A plain value.
struct GamutTransform {
    std::array<qint32, 9> coefficients{};
    std::array<qint16, 9> inputCoefficients{};
    quint8 divisor = 0;
};

// 37 bytes: the nine coefficients, 32-bit big-endian each, then the divisor.
// The input coefficients are not packed.
QByteArray packGamutTransform(GamutTransform const& transform);

} // namespace Gravisk
