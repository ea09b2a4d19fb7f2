#include "spectrum.h"

#include "observer_tables.h"
#include "rgb.h"
#include "streamer.h"
#include "xyz.h"

#include <algorithm>
#include <limits>

namespace ColourApi {

Spectrum::Spectrum()
{
    m_samples.fill(std::numeric_limits<double>::infinity());
}

bool Spectrum::isValid() const
{
    return std::none_of(m_samples.begin(), m_samples.end(),
                        [](double sample) { return sample == std::numeric_limits<double>::infinity(); });
}

XYZ Spectrum::getTristimulusValues() const
{
    XYZ xyz;
    for (std::size_t i = 0; i < SampleCount; ++i) {
        xyz.X += m_samples[i] * xBar10Degree[i];
        xyz.Y += m_samples[i] * yBar10Degree[i];
        xyz.Z += m_samples[i] * zBar10Degree[i];
    }
    return xyz;
}

RGB Spectrum::getRGB(Source const& source) const
{
    return getTristimulusValues().toRGB(source);
}

void Spectrum::applyTransmission(Spectrum const& transmission, Spectrum& out) const
{
    for (std::size_t i = 0; i < SampleCount; ++i)
        out.m_samples[i] = m_samples[i] * transmission.m_samples[i];
}

void Spectrum::load(Streamer& streamer)
{
    for (double& sample : m_samples) {
        double value = 0.0;
        streamer >> value;
        sample = value < 0.0 ? 0.0 : value;
    }
}

} // namespace ColourApi
