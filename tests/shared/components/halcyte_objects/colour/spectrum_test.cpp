/*
 * Covers Spectrum from its samples to derived colours: validity, weighting by the observer tables,
 * filtering, conversion to RGB and loading from a binary stream. The constant and rawDoubles
 * helpers build flat spectra and raw input bytes. Streamer is tested on its own at the end, since
 * Spectrum::load reads through it and reports short data only by way of the stream's state.
 */
#include <halcyte_objects/colour/spectrum.h>

#include "colour_test_helpers.h"

#include <halcyte_objects/colour/observer_tables.h>
#include <halcyte_objects/colour/rgb.h>
#include <halcyte_objects/colour/streamer.h>
#include <halcyte_objects/colour/xyz.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>

namespace {

using ColourApi::Spectrum;

Spectrum constant(double value)
{
    Spectrum s;
    for (std::size_t i = 0; i < Spectrum::SampleCount; ++i)
        s[i] = value;
    return s;
}

// The bytes are in the machine's own order, which is what load expects.
std::string rawDoubles(std::initializer_list<double> values)
{
    std::string bytes;
    for (double v : values)
        bytes.append(reinterpret_cast<char const*>(&v), sizeof v);
    return bytes;
}

TEST(Spectrum, DefaultIsInvalidUntilEverySampleIsSet)
{
    Spectrum s;
    EXPECT_FALSE(s.isValid());
    for (std::size_t i = 0; i + 1 < Spectrum::SampleCount; ++i)
        s[i] = 0.0;
    EXPECT_FALSE(s.isValid());
    // Up to here the last sample still held its default, which kept the spectrum invalid. Minus
    // infinity counts as a set value, unlike the plus infinity that marks a sample as missing.
    s[100] = -std::numeric_limits<double>::infinity();
    EXPECT_TRUE(s.isValid());
}

TEST(Spectrum, ObserverTableKeepsTheEstablishedRows)
{
    using namespace ColourApi;
    struct Case {
        int nm;
        double x;
        double y;
        double z;
    };
    Case const cases[] = {
        {380, 0.000170124, 0.0000184599, 0.000749763},
        {400, 0.019482963, 0.002042638, 0.087732975},
        {500, 0.00424, 0.461031875, 0.21934825},
        {556, 0.63398975, 0.999445, 0.000766875},
        {600, 1.12326, 0.658275875, 0},
        {700, 0.009615238, 0.003732663, 0},
        {780, 0.000033525, 0.0000132913, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.nm);
        // For example, 556 nm is (556 - 380) / 4 = row 44, the peak of the y table checked below.
        std::size_t const i = std::size_t(c.nm - 380) / 4;
        EXPECT_EQ(xBar10Degree[i], c.x);
        EXPECT_EQ(yBar10Degree[i], c.y);
        EXPECT_EQ(zBar10Degree[i], c.z);
    }
    EXPECT_EQ(zBar10Degree[16], 2.0212875);
    EXPECT_EQ(xBar10Degree[54], 1.133525);
    EXPECT_EQ(std::max_element(xBar10Degree, xBar10Degree + 101) - xBar10Degree, 54);
    EXPECT_EQ(std::max_element(yBar10Degree, yBar10Degree + 101) - yBar10Degree, 44);
    EXPECT_EQ(std::max_element(zBar10Degree, zBar10Degree + 101) - zBar10Degree, 16);
    // Row 46 is 564 nm; from there on the z table contributes nothing.
    EXPECT_TRUE(std::all_of(zBar10Degree + 46, zBar10Degree + 101, [](double z) { return z == 0.0; }));
    EXPECT_NEAR(std::accumulate(yBar10Degree, yBar10Degree + 101, 0.0), 29.1654, 5e-5);
    // The tables have a row of zeros after the 101 samples, at index 101.
    EXPECT_EQ(xBar10Degree[101] + yBar10Degree[101] + zBar10Degree[101], 0.0);
}

TEST(Spectrum, TristimulusValuesAreUnnormalisedSums)
{
    ColourApi::XYZ const xyz = constant(2.0).getTristimulusValues();
    // The sum is not divided by anything, so a flat 2.0 gives Y of about 58.33 and not 2 or 100.
    EXPECT_NEAR(xyz.Y, 2 * 29.1654, 1e-4);
    EXPECT_NEAR(xyz.X, 2 * std::accumulate(ColourApi::xBar10Degree, ColourApi::xBar10Degree + 101, 0.0), 1e-12);
    EXPECT_NEAR(xyz.Z, 2 * std::accumulate(ColourApi::zBar10Degree, ColourApi::zBar10Degree + 101, 0.0), 1e-12);

    Spectrum line = constant(0.0);
    // With a single sample of 1 the sums reduce to that row of the tables, so the results must
    // match it exactly.
    line[44] = 1.0;
    ColourApi::XYZ const at556 = line.getTristimulusValues();
    EXPECT_EQ(at556.X, 0.63398975);
    EXPECT_EQ(at556.Y, 0.999445);
    EXPECT_EQ(at556.Z, 0.000766875);
}

TEST(Spectrum, ApplyTransmissionMultipliesSampleBySample)
{
    Spectrum light = constant(2.0);
    Spectrum filter = constant(0.5);
    filter[7] = 0.0;
    Spectrum out;
    light.applyTransmission(filter, out);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[7], 0.0);
    EXPECT_EQ(out[100], 1.0);
    // Filtering in place is allowed.
    light.applyTransmission(filter, light);
    // The filter passes half, so the 2.0 becomes 1.0. Were samples read again after being
    // overwritten, the value would differ.
    EXPECT_EQ(light[50], 1.0);
}

TEST(Spectrum, RgbOfTheWhiteIsWhiteAndChannelsStayInRange)
{
    ColourApi::RGB const white = ColourApi::Source(6500).getRGB(whiteSource());
    EXPECT_NEAR(white.r, 255.0, 1e-6);
    EXPECT_NEAR(white.g, 255.0, 1e-6);
    EXPECT_NEAR(white.b, 255.0, 1e-6);
    // A single line lies outside the hue boundary (saturation above 1): the
    // channels still stay in 0 to 255.
    for (std::size_t i = 0; i < Spectrum::SampleCount; i += 9) {
        SCOPED_TRACE(i);
        Spectrum line = constant(0.0);
        line[i] = 1.0;
        ColourApi::RGB const rgb = line.getRGB(whiteSource());
        for (double channel : {rgb.r, rgb.g, rgb.b}) {
            EXPECT_GE(channel, 0.0);
            EXPECT_LE(channel, 255.0);
        }
    }
}

TEST(Spectrum, LoadReadsRawDoublesAndClearsNegatives)
{
    std::string bytes;
    // Sample 3 is the one negative value and must load as 0, while sample 100 is 100 / 4 = 25.
    for (std::size_t i = 0; i < Spectrum::SampleCount; ++i)
        bytes += rawDoubles({i == 3 ? -1.5 : double(i) / 4});
    std::istringstream stream(bytes);
    ColourApi::Streamer streamer(stream);
    Spectrum s;
    s.load(streamer);
    EXPECT_TRUE(s.isValid());
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[3], 0.0);
    EXPECT_EQ(s[100], 25.0);
    // Reading exactly the 808 bytes present must not touch the end of the stream in a way that
    // sets the fail bit.
    EXPECT_FALSE(stream.fail());
}

TEST(Spectrum, ShortDataShowsInTheStreamState)
{
    // Eighteen bytes hold two whole doubles and a quarter of a third. The whole ones are kept, and
    // a sample far behind the cut reads as 0.
    std::istringstream stream(rawDoubles({1.0, 2.0}) + "\x01\x02");
    ColourApi::Streamer streamer(stream);
    Spectrum s;
    s.load(streamer);
    EXPECT_TRUE(stream.fail());
    EXPECT_EQ(s[1], 2.0);
    EXPECT_EQ(s[50], 0.0);
}

TEST(Streamer, ReadsIntegersInTheMachinesOrder)
{
    unsigned char const bytes[] = {0x2a, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'a', 'b'};
    std::istringstream stream(std::string(reinterpret_cast<char const*>(bytes), sizeof bytes));
    ColourApi::Streamer streamer(stream);
    unsigned char c = 0;
    unsigned short s = 0;
    unsigned int i = 0;
    char text[2] = {};
    streamer >> c >> s >> i;
    streamer.read(text, 2);
    unsigned short expectedShort = 0;
    unsigned int expectedInt = 0;
    // The expected numbers are copied from the same bytes, so the test holds on either byte order:
    // the short is 0x1234 on a little-endian machine and 0x3412 on a big-endian one. memcpy also
    // copes with the odd offsets.
    std::memcpy(&expectedShort, bytes + 1, 2);
    std::memcpy(&expectedInt, bytes + 3, 4);
    EXPECT_EQ(c, 0x2a);
    EXPECT_EQ(s, expectedShort);
    EXPECT_EQ(i, expectedInt);
    EXPECT_EQ(std::string(text, 2), "ab");
    EXPECT_FALSE(stream.fail());
}

} // namespace
