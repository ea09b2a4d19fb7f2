#pragma once

#include <array>
#include <cstddef>

namespace ColourApi {

struct RGB;
struct XYZ;
class Source;
class Streamer;

// A sampled spectrum: 101 samples at 380 + 4 i nm (380 to 780 nm). A
// default-made spectrum holds +infinity everywhere, which marks it as not yet
// set. A plain value owned by its user.
class Spectrum
{
public:
    static constexpr std::size_t SampleCount = 101;
    static constexpr double FirstWavelength = 380.0;
    static constexpr double WavelengthStep = 4.0;

    Spectrum();

    // True when no sample is +infinity.
    bool isValid() const;

    double& operator[](std::size_t index) { return m_samples[index]; }
    double operator[](std::size_t index) const { return m_samples[index]; }

    // Sums of sample times colour-matching value, with no wavelength step
    // factor and no normalisation.
    XYZ getTristimulusValues() const;
    // The same as getTristimulusValues().toRGB(source).
    RGB getRGB(Source const& source) const;
    // out[i] = this[i] * transmission[i].
    void applyTransmission(Spectrum const& transmission, Spectrum& out) const;
    // Reads 101 raw doubles, 380 nm first; a negative value is stored as 0.
    void load(Streamer& streamer);

private:
    std::array<double, SampleCount> m_samples;
};

} // namespace ColourApi
