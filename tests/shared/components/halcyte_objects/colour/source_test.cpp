/*
 * Tests Source as a black-body spectrum: its construction from a temperature, the reverse estimate
 * of a temperature from tristimulus values, and the chromaticity and white point that follow from
 * the samples. Spectra are compared with Planck's law as ratios, and chromaticities with published
 * figures. A white from which no temperature can be found must leave the source marked invalid.
 */
#include <halcyte_objects/colour/source.h>

#include "colour_test_helpers.h"

#include <halcyte_objects/colour/ab.h>
#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/xyz.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ColourApi::Lxy;
using ColourApi::Source;
using ColourApi::XYZ;

Lxy chromaticityOf(unsigned int kelvin)
{
    return Source(kelvin).getTristimulusValues().toLxy();
}

TEST(Source, TemperatureRoundTripsAndClamps)
{
    struct Case {
        unsigned int kelvin;
        unsigned int found;
    };
    // The first row lists temperatures that come back exactly. Between such points the estimate is
    // slightly off, as with 9300 giving 9313. Results are limited to 2000 to 11000, and a limited
    // result still counts as found.
    Case const cases[] = {
        {2000, 2000}, {4000, 4000}, {5600, 5600}, {6500, 6500}, {10000, 10000}, {11000, 11000},
        {2700, 2699}, {3200, 3198}, {9300, 9313},
        {1500, 2000}, {12000, 11000}, {30000, 11000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.kelvin);
        Source source;
        auto const [found, kelvin] = source.setColourTemperature(Source(c.kelvin).getTristimulusValues());
        EXPECT_TRUE(found);
        EXPECT_EQ(kelvin, c.found);
        // The source becomes the black body it reports.
        EXPECT_DOUBLE_EQ(source[40], Source(c.found)[40]);
    }
}

TEST(Source, UndecidableWhiteMarksOnlyTheFirstSample)
{
    // A zero or negative component, or one as small as 1e-13, makes the white undecidable.
    XYZ const whites[] = {XYZ(0, 1, 1), XYZ(1, 0, 1), XYZ(1, 1, 1e-13), XYZ(1, 1, -2)};
    for (XYZ const& white : whites) {
        SCOPED_TRACE(testing::Message() << white.X << ' ' << white.Y << ' ' << white.Z);
        Source source(5000);
        auto const [found, kelvin] = source.setColourTemperature(white);
        EXPECT_FALSE(found);
        EXPECT_EQ(kelvin, 0u);
        EXPECT_FALSE(source.isValid());
        // Infinity in the first sample is the mark of an invalid spectrum; the later samples keep
        // the 5000 K values, so a caller must check the result before using them.
        EXPECT_EQ(source[0], std::numeric_limits<double>::infinity());
        EXPECT_EQ(source[1], Source(5000)[1]);
    }
}

TEST(Source, BlackBodyFollowsPlancksLaw)
{
    // Relative power from Planck's law with current constants: the source
    // leaves out the constant factor, so only ratios can be compared.
    auto planck = [](double nm, double kelvin) {
        double const lambda = nm * 1e-9;
        // expm1 keeps its precision when the exponent is small, where subtracting 1 from exp would
        // lose digits.
        return 1.0 / (std::pow(lambda, 5) * std::expm1(0.014387769 / (lambda * kelvin)));
    };
    for (unsigned int kelvin : {1000u, 2856u, 6500u, 25000u}) {
        SCOPED_TRACE(kelvin);
        Source const source(kelvin);
        EXPECT_TRUE(source.isValid());
        for (std::size_t i : {0u, 30u, 55u, 100u}) {
            double const nm = 380.0 + 4.0 * double(i);
            // Sample 45 is 380 + 4 * 45 = 560 nm, the common reference. The tolerance is scaled by
            // the ratio itself, which makes it a relative 0.1 percent even where the power is
            // tiny.
            EXPECT_NEAR(source[i] / source[45], planck(nm, kelvin) / planck(560.0, kelvin), 1e-3 * source[i] / source[45]);
        }
    }
}

TEST(Source, ChromaticityOnThePlanckianLocus)
{
    // Published 10-degree chromaticities of black bodies (illuminant A is
    // 2856 K), and an equal-energy spectrum at the centre of the xy plane.
    struct Case {
        char const* name;
        Lxy actual;
        double x;
        double y;
        double tolerance;
    };
    // A flat spectrum gives nearly equal X, Y and Z, hence x and y of one third.
    ColourApi::Spectrum equalEnergy;
    for (std::size_t i = 0; i < ColourApi::Spectrum::SampleCount; ++i)
        equalEnergy[i] = 1.0;
    Case const cases[] = {
        {"IlluminantA", chromaticityOf(2856), 0.45117, 0.40594, 2e-4},
        {"2000K", chromaticityOf(2000), 0.52998, 0.412266, 5e-5},
        {"5000K", chromaticityOf(5000), 0.346414, 0.351557, 5e-5},
        {"10000K", chromaticityOf(10000), 0.280187, 0.290549, 5e-5},
        {"100000K", chromaticityOf(100000), 0.241302, 0.24252, 5e-5},
        {"EqualEnergy", equalEnergy.getTristimulusValues().toLxy(), 1.0 / 3.0, 1.0 / 3.0, 1e-4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual.x, c.x, c.tolerance);
        EXPECT_NEAR(c.actual.y, c.y, c.tolerance);
    }
}

TEST(Source, WhitePointIsTheSourcesOwnChromaticity)
{
    Source const source(6500);
    XYZ const xyz = source.getTristimulusValues();
    double const denominator = xyz.X + 15 * xyz.Y + 3 * xyz.Z;
    // The white point is compared with the u'v' definition, 4X and 9Y over X + 15Y + 3Z.
    EXPECT_AB_NEAR(source.getWhitePoint(), 4 * xyz.X / denominator, 9 * xyz.Y / denominator, 1e-15);
    // u'v' of a 6500 K black body under the 10-degree observer at 1 nm.
    EXPECT_AB_NEAR(source.getWhitePoint(), 0.20041, 0.46610, 2e-4);
}

TEST(Source, SettersAgree)
{
    Source a;
    EXPECT_FALSE(a.isValid());
    a.setColourTemperature(6500u);
    EXPECT_TRUE(a.isValid());
    Source b;
    b.makeBlackBodyRadiator(6500);
    Source const c(6500);
    for (std::size_t i = 0; i < ColourApi::Spectrum::SampleCount; ++i) {
        // Exact equality holds only if the constructor and both setters arrive at the same
        // arithmetic.
        EXPECT_EQ(a[i], c[i]);
        EXPECT_EQ(b[i], c[i]);
    }
}

} // namespace
