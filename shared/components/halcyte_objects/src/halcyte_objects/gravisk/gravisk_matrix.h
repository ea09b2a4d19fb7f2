#pragma once

#include "gravisk_targets.h"

#include <QGenericMatrix>

struct ColourSpacePrimaries;
namespace ColourApi {
struct XYZ;
}

// The 3 x 3 matrix helpers of dynamic calibration. Matrices are addressed
// (row, column) as QGenericMatrix does.
namespace Gravisk {

using Matrix3 = QGenericMatrix<3, 3, double>;

double matrixDet3(Matrix3 const& m);
// The transposed cofactor matrix.
Matrix3 matrixAdjugate3(Matrix3 const& m);
// The adjugate over the determinant; the zero matrix when the determinant is
// exactly 0.
Matrix3 matrixInverse3(Matrix3 const& m);

// The luminance the target's chromaticity reaches when the strongest
// primary is fully on: the drive values target · m⁻¹ (a row vector; m as a
// gamut's getXyzMatrix3 gives it), mixed back through m, Y over the largest
// drive value. 0 when no drive value is positive (a singular matrix among
// them), so that callers never see a number that is not one.
double achievableLuminance(Matrix3 const& m, ColourApi::XYZ const& target);

// Red for colour 0, blue for 2, green for any other colour.
QPointF const& getPrimary(ColourSpacePrimaries const& primaries, TargetColour colour);
QPointF& getModPrimary(ColourSpacePrimaries& primaries, TargetColour colour);

} // namespace Gravisk
