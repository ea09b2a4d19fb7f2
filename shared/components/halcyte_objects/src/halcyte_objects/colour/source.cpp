#include "source.h"

#include "ab.h"
#include "xyz.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ColourApi {

namespace {

// Planck's constant times the speed of light, and Boltzmann's constant, at
// the precision the stored temperatures were computed with.
constexpr double PlanckTimesLightSpeed = 1.9864847851995999e-25;
constexpr double Boltzmann = 1.3807e-23;

struct PlanckianPoint
{
    double x;
    double y;
    // Unit tangent of the locus towards higher temperature.
    double tx;
    double ty;
    // Reciprocal temperature, 1/K.
    double m;
};

// Points of the black-body locus in the xy plane, computed with this
// library's black body and observer, from 100,000 K down to 1666.7 K. The
// first and last rows close the ends so that every white between them finds a
// sign change.
constexpr PlanckianPoint PlanckianLocus[32] = {
    {0.2, 0.2, -0.589396, -0.807844, 2.2250738585072014e-308},
    {0.241302, 0.24252, -0.589396, -0.807844, 0.00001},
    {0.244358, 0.246677, -0.595262, -0.803531, 0.00002},
    {0.247731, 0.25119, -0.602084, -0.798432, 0.00003},
    {0.251425, 0.256041, -0.609808, -0.792549, 0.00004},
    {0.255443, 0.261205, -0.61837, -0.785887, 0.00005},
    {0.259782, 0.266652, -0.627695, -0.77846, 0.00006},
    {0.264437, 0.27235, -0.637705, -0.77028, 0.00007},
    {0.269399, 0.278259, -0.648323, -0.761366, 0.00008},
    {0.274654, 0.28434, -0.659465, -0.751736, 0.00009},
    {0.280187, 0.290549, -0.671052, -0.741411, 0.0001},
    {0.295118, 0.306372, -0.701513, -0.712656, 0.000125},
    {0.311358, 0.322139, -0.733335, -0.679868, 0.00015},
    {0.328582, 0.337347, -0.765788, -0.643093, 0.000175},
    {0.346414, 0.351557, -0.798206, -0.602385, 0.0002},
    {0.364569, 0.3645, -0.830141, -0.557554, 0.000225},
    {0.382701, 0.375943, -0.860987, -0.508628, 0.00025},
    {0.400628, 0.385823, -0.890311, -0.455353, 0.000275},
    {0.418089, 0.394076, -0.917413, -0.397936, 0.0003},
    {0.434913, 0.400735, -0.941626, -0.336661, 0.000325},
    {0.451048, 0.405901, -0.962373, -0.271731, 0.00035},
    {0.466317, 0.409653, -0.978916, -0.204262, 0.000375},
    {0.480794, 0.412151, -0.990891, -0.134663, 0.0004},
    {0.494364, 0.413516, -0.997915, -0.0645366, 0.000425},
    {0.507096, 0.413898, -0.999986, 0.00522336, 0.00045},
    {0.51896, 0.413435, -0.997325, 0.0730931, 0.000475},
    {0.52998, 0.412266, -0.990446, 0.137903, 0.0005},
    {0.540234, 0.410514, -0.980008, 0.198959, 0.000525},
    {0.549841, 0.408268, -0.966662, 0.256054, 0.00055},
    {0.55873, 0.405653, -0.951361, 0.308079, 0.000575},
    {0.566955, 0.402761, -0.934887, 0.354947, 0.0006},
    {0.6, 0.4, -0.934887, 0.354947, 0.0006},
};

// The reciprocal temperature where the isotemperature line through (x, y)
// meets the locus, or NaN when it meets no segment of the table.
double reciprocalTemperature(double x, double y)
{
    auto along = [x, y](PlanckianPoint const& p) { return (x - p.x) * p.tx + (y - p.y) * p.ty; };
    double previous = along(PlanckianLocus[0]);
    for (std::size_t r = 1; r < std::size(PlanckianLocus); ++r) {
        double const current = along(PlanckianLocus[r]);
        if (std::signbit(current) != std::signbit(previous)) {
            double const m0 = PlanckianLocus[r - 1].m;
            double const m1 = PlanckianLocus[r].m;
            return m0 + (m1 - m0) * previous / (previous - current);
        }
        previous = current;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

Source::Source(unsigned int kelvin)
{
    makeBlackBodyRadiator(kelvin);
}

void Source::setColourTemperature(unsigned int kelvin)
{
    makeBlackBodyRadiator(kelvin);
}

void Source::makeBlackBodyRadiator(unsigned int kelvin)
{
    // Planck's law without its constant factor 2hc^2: only relative power matters.
    double const temperature = kelvin;
    for (std::size_t i = 0; i < SampleCount; ++i) {
        double const lambda = (FirstWavelength + WavelengthStep * double(i)) * 1e-9;
        (*this)[i] = 1.0 / (std::pow(lambda, 5) * (std::exp(PlanckTimesLightSpeed / (lambda * Boltzmann * temperature)) - 1.0));
    }
}

std::pair<bool, unsigned int> Source::setColourTemperature(XYZ const& white)
{
    double const tiny = 1e-12;
    if (std::fabs(white.X) > tiny && std::fabs(white.Y) > tiny && std::fabs(white.Z) > tiny) {
        double const sum = white.X + white.Y + white.Z;
        double const m = reciprocalTemperature(white.X / sum, white.Y / sum);
        // Clamp before converting: the closing row stands for a temperature
        // far beyond the range of an unsigned int.
        double const kelvin = std::round(1.0 / m);
        if (!std::isnan(kelvin)) {
            unsigned int const clamped = unsigned(std::clamp(kelvin, double(MIN_TEMPERATURE), double(MAX_TEMPERATURE)));
            makeBlackBodyRadiator(clamped);
            return {true, clamped};
        }
    }
    (*this)[0] = std::numeric_limits<double>::infinity();
    return {false, 0};
}

AB Source::getWhitePoint() const
{
    return getTristimulusValues().toAB();
}

} // namespace ColourApi
