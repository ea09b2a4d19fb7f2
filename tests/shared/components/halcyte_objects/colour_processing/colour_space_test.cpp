/*
 * Pins the stored form and the arithmetic of ColourSpace values to exact integers. Streams are
 * spelled as hex strings and read through readAt at a chosen format version; writing goes through
 * bytesWritten at the current version. The remaining tests call the reset, the gamma calculation
 * and the temperature conversion directly. Chromaticities are 16-bit fractions of 65536 and gammas
 * are multiples of 1/4096, so one unit of rounding is enough to fail a case.
 */
#include <halcyte_objects/colour_processing/colour_space.h>
#include <halcyte_objects/colour_processing/colour_temperature.h>
#include <halcyte_objects/data_model/archive_version.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

// After two leading bytes come ten big-endian words: the red, green and blue primaries as x, y
// pairs, white x, white y, temperature and gamma. In the Rec. 709 form 0x1968 is 6504 K; the
// default form ends in 0x1000, a gamma of 1.0.
constexpr char kDefaultForm[] = "00 00 0000 0000 0000 0000 0000 0000 0000 0000 ffff 1000";
constexpr char kRec709Form[] = "03 00 a3d7 547a 4ccc 9999 2666 0f5c 500d 5439 1968 2599";

// Exceptions from load must pass through here, since the truncated stream further down is checked
// by catching one from this call.
ColourSpace readAt(quint16 version, char const* hex)
{
    ColourSpace space;
    EXPECT_EQ(readFrom(QByteArray::fromHex(hex), version, [&](InStream& in) { space.load(in); }), 0);
    return space;
}

TEST(ColourSpace, DefaultAndStandardFormsRoundTrip)
{
    struct Case {
        char const* name;
        ColourSpace space;
        char const* hex;
    };
    Case const cases[] = {
        {"default", ColourSpace(), kDefaultForm},
        {"Rec. 709", Rec709ColourSpace(), kRec709Form},
        {"sRGB", sRGBColourSpace(), "04 00 a3d7 547a 4ccc 9999 2666 0f5c 500d 5439 1968 2333"},
        {"PAL/EBU", Rec601PalEbuColourSpace(), "01 00 a3d7 547a 4a3d 9999 2666 0f5c 5020 5439 1968 2400"},
        {"NTSC/SMPTE-C", Rec601NtscSmpteCColourSpace(), "02 00 a147 570a 4f5c 9851 27ae 11eb 500d 5439 1968 2800"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { c.space.save(out); });
        EXPECT_EQ(bytes, QByteArray::fromHex(c.hex));
        EXPECT_EQ(readAt(Halcyte::archiveVersion, c.hex), c.space);
    }
}

TEST(ColourSpace, OldStreamsBoundTheTemperatureAt11000)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        quint16 temperature;
        quint16 whiteX;
        quint16 whiteY;
    };
    // At version 38 a temperature above 11000 is cut to 11000 and the stored white point is
    // replaced by the one calculated for 11000 K. The limit is inclusive: 0x2af8 is exactly 11000
    // and keeps its white of 0x1111, 0x2222.
    Case const cases[] = {
        {"12000 K at 38", 38, "00 00 0000 0000 0000 0000 0000 0000 1111 2222 2ee0 1000", 11000, 17940, 18733},
        {"11001 K at 0", 0, "00 00 0000 0000 0000 0000 0000 0000 1111 2222 2af9 1000", 11000, 17940, 18733},
        {"11000 K at 38", 38, "00 00 0000 0000 0000 0000 0000 0000 1111 2222 2af8 1000", 11000, 0x1111, 0x2222},
        {"12000 K at 39", 39, "00 00 0000 0000 0000 0000 0000 0000 1111 2222 2ee0 1000", 12000, 0x1111, 0x2222},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourSpace const space = readAt(c.version, c.hex);
        EXPECT_EQ(space.temperature, c.temperature);
        EXPECT_EQ(space.whiteX, c.whiteX);
        EXPECT_EQ(space.whiteY, c.whiteY);
    }
    EXPECT_THROW(readAt(Halcyte::archiveVersion, "03 00 a3d7"), std::runtime_error);
}

TEST(ColourSpace, ResetRestoresOnlyStandardTypes)
{
    ColourSpace edited = Rec709ColourSpace();
    edited.gamma = 1;
    edited.whiteX = 2;
    edited.resetToDefaults();
    EXPECT_EQ(edited, Rec709ColourSpace());

    // A default-constructed space has no standard values to return to, so the reset must leave its
    // edits alone.
    ColourSpace custom;
    custom.gamma = 5000;
    custom.redX = 7;
    ColourSpace const before = custom;
    custom.resetToDefaults();
    EXPECT_EQ(custom, before);

    // The current type decides what a reset restores, not the values the space was built from.
    edited.type = ColourSpace::SRgb;
    edited.resetToDefaults();
    EXPECT_EQ(edited, sRGBColourSpace());
    EXPECT_NE(sRGBColourSpace(), Rec709ColourSpace());
}

TEST(ColourSpace, GammaParameters)
{
    struct Case {
        ColourSpace::Type type;
        quint16 gamma;
        quint16 linearSlope;
        quint16 linearThreshold;
        quint16 offset;
        quint16 exponent;
        quint16 relativeGamma;
    };
    // The relative gamma is gamma divided by the type's exponent, rounded down: 1.0 over 2.5 is
    // 1638.4 units and gives 1638. The division uses the unrounded exponent, so 9011 over 2.2
    // (9011.2 units) gives 4095 although the exponent returned is also 9011.
    Case const cases[] = {
        {ColourSpace::Rec601PalEbu, 9216, 0, 0, 0, 9216, 4096},
        {ColourSpace::Rec601NtscSmpteC, 10240, 0, 0, 0, 10240, 4096},
        {ColourSpace::Rec601NtscSmpteC, 4096, 0, 0, 0, 10240, 1638},
        // 9625 / 4096 is a hair below 2.35.
        {ColourSpace::Rec709, 9625, 0, 0, 0, 9625, 4095},
        {ColourSpace::SRgb, 9011, 317, 2650, 3604, 9830, 4095},
        {ColourSpace::SRgb, 18022, 317, 2650, 3604, 9830, 8191},
        {ColourSpace::NoStandard, 4096, 0, 0, 0, 9011, 1861},
        {ColourSpace::Type(9), 9011, 0, 0, 0, 9011, 4095},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.gamma);
        // Starting from 1 shows that the expected zeros are really written.
        quint16 slope = 1;
        quint16 threshold = 1;
        quint16 offset = 1;
        quint16 exponent = 1;
        quint16 relative = 1;
        ColourSpace::calculateGammaParams(c.type, c.gamma, slope, threshold, offset, exponent, relative);
        EXPECT_EQ(slope, c.linearSlope);
        EXPECT_EQ(threshold, c.linearThreshold);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(exponent, c.exponent);
        EXPECT_EQ(relative, c.relativeGamma);
    }
}

TEST(ColourSpace, TemperatureToChromaticityFollowsTheDaylightLocus)
{
    struct Case {
        quint16 kelvin;
        quint16 x;
        quint16 y;
    };
    // The result for 6504 K is close to the D65 white in the Rec. 709 form, 0x500d and 0x5439
    // (20493, 21561), but not equal to it, so the two can't replace each other.
    Case const cases[] = {
        {11000, 17940, 18733},
        {6504, 20494, 21569},
        // The first cubic ends at 7000 K, the second starts at 7001 K.
        {7000, 20011, 21079},
        {7001, 20010, 21078},
        {4000, 25057, 25150},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.kelvin);
        quint32 const packed = temperatureToChromaticity(c.kelvin);
        EXPECT_EQ(packed & 0xFFFF, c.x);
        EXPECT_EQ(packed >> 16, c.y);
    }
}

} // namespace
