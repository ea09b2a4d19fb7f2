#include <halcyte_objects/colour/clarivane_simulation.h>

#include "clarivane_test_helpers.h"

#include <halcyte_objects/colour/clarivane_spectra.h>
#include <halcyte_objects/colour/led_emitter_colour.h>
#include <halcyte_objects/colour/rgbf_panel_params.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double gaussian(double amplitude, double mean, double deviation, double nm)
{
    return amplitude * std::exp(-(nm - mean) * (nm - mean) / (2 * deviation * deviation)) / (deviation * 2.5066282746310002);
}

std::size_t peakOf(std::valarray<double> const& samples)
{
    return std::size_t(std::max_element(std::begin(samples), std::end(samples)) - std::begin(samples));
}

TEST(ClarivaneSimulation, EmitterSpectra)
{
    Clarivane::Spectra const s = Clarivane::simulatedSpectra();
    EXPECT_TRUE(s.isValid());
    EXPECT_EQ(s.firstWavelength, 380.0);
    EXPECT_EQ(s.wavelengthStep, 10.0);

    struct Case {
        LedEmitterColour emitter;
        std::size_t peak;
        double (*curve)(double nm);
    };
    Case const cases[] = {
        {LedEmitterColour::Red, 25, [](double nm) { return gaussian(4.5, 630, 10, nm); }},
        {LedEmitterColour::Green, 14, [](double nm) { return gaussian(3, 525, 15, nm); }},
        {LedEmitterColour::Blue, 8, [](double nm) { return gaussian(3, 465, 12, nm); }},
        {LedEmitterColour::F, 8, [](double nm) { return gaussian(2, 455, 8, nm) + gaussian(5, 550, 60, nm); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.emitter));
        std::valarray<double> const& samples = s.spectra[std::size_t(c.emitter)];
        ASSERT_EQ(samples.size(), 40u);
        EXPECT_EQ(peakOf(samples), c.peak);
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(samples[i], c.curve(380.0 + 10.0 * double(i)), 1e-15) << i;
    }
    EXPECT_NEAR(s.spectra[0][25], 0.1795, 1e-4);
    // Green's mean lies between two samples, at equal distance from both.
    EXPECT_NEAR(s.spectra[1][14], s.spectra[1][15], 1e-15);
}

TEST(ClarivaneSimulation, PanelParameters)
{
    Clarivane::RgbfPanelParams const p = Clarivane::simulatedParams();
    expectSameSpectra(p, Clarivane::simulatedSpectra());
    EXPECT_EQ(p.groupA, (std::array<double, 3>{0.69, 0.858, 0.783}));
    EXPECT_EQ(p.groupB, (std::array<double, 3>{0.9, 0.9, 0.9}));
    EXPECT_EQ(p.emitterGroup, (std::array<double, 4>{0.33, 0.82, 0.09, 1.0}));
}

TEST(ClarivaneSpectra, DefaultIsNotValid)
{
    Clarivane::Spectra s;
    EXPECT_FALSE(s.isValid());
    s.spectra[1] = std::valarray<double>(1.0, 3);
    EXPECT_FALSE(s.isValid());
    s.spectra[0] = std::valarray<double>(0.0, 1);
    EXPECT_TRUE(s.isValid());
}

} // namespace
