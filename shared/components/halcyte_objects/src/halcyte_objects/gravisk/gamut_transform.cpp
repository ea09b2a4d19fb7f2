#include "gamut_transform.h"

#include <QByteArray>
#include <QtEndian>

namespace Gravisk {

QByteArray packGamutTransform(GamutTransform const& transform)
{
    QByteArray bytes(int(transform.coefficients.size() * 4 + 1), '\0');
    uchar* out = reinterpret_cast<uchar*>(bytes.data());
    for (qint32 coefficient : transform.coefficients) {
        qToBigEndian(coefficient, out);
        out += 4;
    }
    *out = transform.divisor;
    return bytes;
}

} // namespace Gravisk
