#pragma once

// Fixture rotations are kept above -180 and up to 180 degrees.
namespace HalcyteOperations {

// The same angle in (-180, 180]: -180 becomes 180.
double normalisedRotation(double degrees);

} // namespace HalcyteOperations
