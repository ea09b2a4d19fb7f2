/*
 * Builds synthetic emitter spectra by adding bell curves on a fixed wavelength grid, then combines
 * them with fixed group values into panel parameters. The grid must be set on the result before
 * the curves are filled, because the sampler reads the start and step from it.
 */
#include "clarivane_simulation.h"

#include "led_emitter_colour.h"
#include "rgbf_panel_params.h"

#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace Clarivane {

namespace {

constexpr std::size_t SimulatedSampleCount = 40;

struct Line
{
    // The area under the line, not its height: 4.5 with a deviation of 10 peaks at about 0.18.
    double amplitude;
    double mean;
    double deviation;
};

// The sum of the lines' scaled normal densities at each sample wavelength.
std::valarray<double> sampledLines(Spectra const& grid, std::initializer_list<Line> lines)
{
    // std::valarray takes the value before the count, the reverse of std::vector.
    std::valarray<double> samples(0.0, SimulatedSampleCount);
    for (Line const& line : lines) {
        // The deviation must be above zero, or Boost's default error handling throws.
        boost::math::normal_distribution<double> const density(line.mean, line.deviation);
        for (std::size_t i = 0; i < SimulatedSampleCount; ++i) {
            double const lambda = grid.firstWavelength + double(i) * grid.wavelengthStep;
            if (std::isfinite(lambda))
                samples[i] += line.amplitude * boost::math::pdf(density, lambda);
        }
    }
    return samples;
}

std::size_t emitter(LedEmitterColour colour)
{
    return std::size_t(colour);
}

} // namespace

Spectra simulatedSpectra()
{
    Spectra result;
    result.firstWavelength = 380.0;
    result.wavelengthStep = 10.0;
    result.spectra[emitter(LedEmitterColour::Red)] = sampledLines(result, {{4.5, 630.0, 10.0}});
    result.spectra[emitter(LedEmitterColour::Green)] = sampledLines(result, {{3.0, 525.0, 15.0}});
    result.spectra[emitter(LedEmitterColour::Blue)] = sampledLines(result, {{3.0, 465.0, 12.0}});
    // A narrow line and a broad band.
    result.spectra[emitter(LedEmitterColour::F)] = sampledLines(result, {{2.0, 455.0, 8.0}, {5.0, 550.0, 60.0}});
    return result;
}

RgbfPanelParams simulatedParams()
{
    RgbfPanelParams params;
    // Assigns the Spectra base part alone; the group values follow separately.
    static_cast<Spectra&>(params) = simulatedSpectra();
    params.groupA = {0.69, 0.858, 0.783};
    params.groupB = {0.9, 0.9, 0.9};
    params.emitterGroup = {0.33, 0.82, 0.09, 1.0};
    return params;
}

} // namespace Clarivane
