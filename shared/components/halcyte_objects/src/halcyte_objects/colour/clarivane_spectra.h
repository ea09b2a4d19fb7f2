#pragma once

#include <array>
#include <valarray>

class InStream;
class OutStream;

namespace Clarivane {

// The sampled spectral power curves of the four emitters of an RGBF panel, in
// LedEmitterColour order; sample i lies at firstWavelength + i wavelengthStep
// nm. A plain value.
struct Spectra
{
    // True when the red curve holds at least one sample.
    bool isValid() const;

    double firstWavelength = 0.0;
    double wavelengthStep = 0.0;
    std::array<std::valarray<double>, 4> spectra;
};

} // namespace Clarivane

// firstWavelength, wavelengthStep, then the curves as an "array" of four
// counted sample lists. Reading replaces each stored curve; stored curves
// beyond four are read and dropped.
OutStream& operator<<(OutStream& out, Clarivane::Spectra const& spectra);
InStream& operator>>(InStream& in, Clarivane::Spectra& spectra);
