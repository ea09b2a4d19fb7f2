/*
 * Checks ColourParameters against fixed bytes, so a change in the stored form shows up as a
 * failure. Expected streams are built from one shared colour space in hex and a tail that belongs
 * to the test or table row. Loads that should succeed go into an object that already holds other
 * values, which makes a field the stream leaves alone visible afterwards. The last two tests leave
 * streams aside and cover the luminance limit and the reset.
 */
#include <halcyte_objects/colour_processing/colour_parameters.h>
#include <halcyte_objects/data_model/archive_version.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The type-0 colour space between its tags.
constexpr char kSpace[] = "007b 00 00 0000 0000 0000 0000 0000 0000 0000 0000 ffff 1000";

// The colour space keeps its constructed values, which are the ones kSpace spells out.
ColourParameters sample()
{
    ColourParameters p;
    p.luminance = 1800;
    p.overdriveEnabled = true;
    p.brightnessLimitEnabled = true;
    p.brightnessLimit = 5000;
    p.lowEndBoost = 3;
    p.nightveilEnabled = false;
    p.extendedBitDepthEnabled = false;
    p.solvenorEnabled = true;
    return p;
}

// Values unlike the sample's, to show which fields a read leaves alone.
ColourParameters prior()
{
    ColourParameters p;
    p.luminance = 99;
    p.overdriveEnabled = false;
    p.brightnessLimitEnabled = false;
    p.brightnessLimit = 10000;
    p.lowEndBoost = 7;
    p.nightveilEnabled = true;
    p.extendedBitDepthEnabled = true;
    // True here as in the sample on purpose: loading version 319 or older has to turn it to false,
    // and a false at the start would hide a load that left it alone.
    p.solvenorEnabled = true;
    // The sample has the default gamma, so a load that skipped the colour space would leave this 1
    // behind and fail the comparison.
    p.colourSpace.gamma = 1;
    return p;
}

TEST(ColourParameters, CurrentFormRoundTrips)
{
    // After the optional's tag 0025 come 01 for "has a value", 0708 = 1800, the boost 0003,
    // nightveil 00, the overdrive and solvenor flags, the limit's flag, 1388 = 5000 and extended
    // bit depth 00.
    QByteArray const expected = QByteArray::fromHex(QByteArray(kSpace) + "0025 01 0708  0003 00 01 01 01 1388 00");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [](OutStream& out) { sample().save(out); }), expected);
    ColourParameters read = prior();
    EXPECT_EQ(readFrom(expected, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, sample());

    ColourParameters const defaults;
    QByteArray const empty = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { defaults.save(out); });
    // An absent luminance is a lone 00 after the tag, with no number behind it. 2710 is the
    // default limit of 10000.
    EXPECT_EQ(empty, QByteArray::fromHex(QByteArray(kSpace) + "0025 00  0000 01 00 01 00 2710 01"));
    // Starting from the sample shows that the 00 clears the 1800 already held.
    read = sample();
    readFrom(empty, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); });
    EXPECT_FALSE(read.luminance.has_value());
    EXPECT_EQ(read, defaults);
}

TEST(ColourParameters, ReadsEveryOlderLayout)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* tail; // after the colour space
        std::optional<quint16> luminance;
        quint16 lowEndBoost;
        bool nightveil;
        bool overdrive;
        bool solvenor;
        bool limitEnabled;
        quint16 limit;
        bool extendedBitDepth;
    };
    // Fields drop out going down the table: 404 has no brightness limit, 403 keeps the presence
    // byte but not the tag 0025, 402 has no extended bit depth, 319 has a bare luminance and no
    // overdrive or solvenor, and 179 has the luminance alone. A field missing from the bytes is
    // expected to keep its value from prior(), such as the boost of 7 at 179. The exception is
    // solvenor, which becomes false. The words 1 to 4 in the last row reach none of the checked
    // fields.
    Case const cases[] = {
        {"423", 423, "0025 01 0708 0003 00 01 01 01 1388 00", 1800, 3, false, true, true, true, 5000, false},
        {"404", 404, "0025 01 0708 0003 00 01 01 00", 1800, 3, false, true, true, false, 10000, false},
        {"403", 403, "01 0708 0003 00 01 01 00", 1800, 3, false, true, true, false, 10000, false},
        {"402", 402, "01 0708 0003 00 01 01", 1800, 3, false, true, true, false, 10000, true},
        {"320 no luminance", 320, "00 0003 00 01 01", std::nullopt, 3, false, true, true, false, 10000, true},
        {"319", 319, "0708 0003 00", 1800, 3, false, false, false, false, 10000, true},
        {"180", 180, "0708 0003 00", 1800, 3, false, false, false, false, 10000, true},
        {"179", 179, "0708", 1800, 7, true, false, false, false, 10000, true},
        {"4", 4, "0708 0001 0002 0003 0004", 1800, 7, true, false, false, false, 10000, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourParameters read = prior();
        QByteArray const bytes = QByteArray::fromHex(QByteArray(kSpace) + c.tail);
        EXPECT_EQ(readFrom(bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        // Colour spaces of version 38 and older bound the temperature.
        EXPECT_EQ(read.colourSpace.temperature, c.version <= 38 ? 11000 : 65535);
        EXPECT_EQ(read.luminance, c.luminance);
        EXPECT_EQ(read.lowEndBoost, c.lowEndBoost);
        EXPECT_EQ(read.nightveilEnabled, c.nightveil);
        EXPECT_EQ(read.overdriveEnabled, c.overdrive);
        EXPECT_EQ(read.solvenorEnabled, c.solvenor);
        EXPECT_EQ(read.brightnessLimitEnabled, c.limitEnabled);
        EXPECT_EQ(read.brightnessLimit, c.limit);
        EXPECT_EQ(read.extendedBitDepthEnabled, c.extendedBitDepth);
    }
}

TEST(ColourParameters, DamagedInputFails)
{
    // 007c is the tag of ColourParameters itself; load starts behind it and wants the colour
    // space's 007b first. The third entry has 0026 where 0025 belongs, and the fourth ends one
    // byte after the nightveil flag.
    char const* const damaged[] = {
        "007c 00",                                                  // another class's tag
        "007b 00 00 0000",                                          // short colour space
        "007b 00 00 0000 0000 0000 0000 0000 0000 0000 0000 ffff 1000 0026 01 0708", // not an optional
        "007b 00 00 0000 0000 0000 0000 0000 0000 0000 0000 ffff 1000 0025 01 0708 0003 00 01", // cut short
    };
    for (char const* hex : damaged) {
        SCOPED_TRACE(hex);
        ColourParameters read;
        EXPECT_THROW(readFrom(QByteArray::fromHex(hex), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }
}

TEST(ColourParameters, LuminanceFallsBackAndIsLimited)
{
    struct Case {
        char const* name;
        std::optional<quint16> luminance;
        bool overdrive;
        quint16 defaultLuminance;
        quint16 maximum;
        quint16 expected;
    };
    // The stored luminance, or the default if there is none, is capped at the maximum, and
    // overdrive doubles that cap. Twice 40000 is 80000, which doesn't fit 16 bits: the cap has to
    // stop at 65535, as wrapping round would give 14464. A stored 0 counts as a value and doesn't
    // bring in the default of 500.
    Case const cases[] = {
        {"default", std::nullopt, false, 500, 1000, 500},
        {"default above maximum", std::nullopt, false, 1500, 1000, 1000},
        {"limited", 1800, false, 500, 1000, 1000},
        {"overdrive allows double", 1800, true, 500, 1000, 1800},
        {"overdrive limited at double", 2500, true, 500, 1000, 2000},
        {"double saturates", 65535, true, 0, 40000, 65535},
        {"zero", 0, false, 500, 1000, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourParameters p;
        p.luminance = c.luminance;
        p.overdriveEnabled = c.overdrive;
        EXPECT_EQ(p.getLuminance(c.defaultLuminance, c.maximum), c.expected);
    }
}

TEST(ColourParameters, ResetKeepsAStandardColourSpaceStandard)
{
    ColourParameters p = sample();
    p.colourSpace = Rec709ColourSpace();
    // Even with its gamma edited, the space still counts as Rec. 709, so the reset restores the
    // standard gamma too.
    p.colourSpace.gamma = 1234;
    p.resetToDefaults();
    ColourParameters expected;
    expected.colourSpace = Rec709ColourSpace();
    EXPECT_EQ(p, expected);

    // The sample's colour space is not a standard one, so the reset keeps the edited gamma while
    // the other settings return to their defaults.
    ColourParameters custom = sample();
    custom.colourSpace.gamma = 1234;
    custom.resetToDefaults();
    EXPECT_EQ(custom.colourSpace.gamma, 1234);
    EXPECT_FALSE(custom.luminance.has_value());
    EXPECT_TRUE(custom.nightveilEnabled);
}

} // namespace
