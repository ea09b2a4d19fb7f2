/*
 * Inverts 3 x 3 matrices by adjugate and determinant, and uses the inverse to find how bright a
 * chromaticity gets when its strongest primary is fully on. A singular matrix passes through as a
 * zero inverse, which gives zero drive values and so a luminance of 0. The primary getters stand
 * apart and pick one point out of a set.
 */
#include "gravisk_matrix.h"

#include <halcyte_objects/colour/xyz.h>
#include <halcyte_objects/vocabulary/colour_space_primaries.h>

#include <algorithm>

namespace Gravisk {

double matrixDet3(Matrix3 const& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0))
        + m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

Matrix3 matrixAdjugate3(Matrix3 const& m)
{
    Matrix3 a;
    a(0, 0) = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
    a(0, 1) = m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2);
    a(0, 2) = m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1);
    a(1, 0) = m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2);
    a(1, 1) = m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0);
    a(1, 2) = m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2);
    a(2, 0) = m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0);
    a(2, 1) = m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1);
    a(2, 2) = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    return a;
}

Matrix3 matrixInverse3(Matrix3 const& m)
{
    double const det = matrixDet3(m);
    // Only an exact 0 is caught here; a nearly singular matrix is still divided and can give very
    // large entries.
    if (det == 0.0) {
        Matrix3 zero;
        zero.fill(0.0);
        return zero;
    }
    return matrixAdjugate3(m) / det;
}

double achievableLuminance(Matrix3 const& m, ColourApi::XYZ const& target)
{
    Matrix3 const inverse = matrixInverse3(m);
    double const target3[3] = {target.X, target.Y, target.Z};
    double drive[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k)
            drive[c] += target3[k] * inverse(k, c);
    }
    double const strongest = std::max({drive[0], drive[1], drive[2]});
    // Also false for a value that is not a number.
    if (!(strongest > 0.0))
        return 0.0;
    // With the identity as m and a target of (0.5, 0.25, 0.1), the strongest drive is 0.5, y is
    // 0.25 and the result 0.5.
    double const y = drive[0] * m(0, 1) + drive[1] * m(1, 1) + drive[2] * m(2, 1);
    return y / strongest;
}

QPointF const& getPrimary(ColourSpacePrimaries const& primaries, TargetColour colour)
{
    switch (colour) {
    case Red:
        return primaries.red;
    case Blue:
        return primaries.blue;
    default:
        return primaries.green;
    }
}

QPointF& getModPrimary(ColourSpacePrimaries& primaries, TargetColour colour)
{
    // Casting const away is valid because the caller passed a mutable object.
    return const_cast<QPointF&>(getPrimary(primaries, colour));
}

} // namespace Gravisk
