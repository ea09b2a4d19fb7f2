/*
 * Checks the stored bytes, equality and reset of five small colour setting types. The helpers
 * saved and loaded wrap one save or load call, so a test can compare an object with a hex string
 * in both directions. Expected bytes are written out by hand, which makes a change in field order,
 * width or default value show up as a failure. Older layouts, odd entry counts and cut or damaged
 * streams are covered next to the type they concern.
 */
#include <halcyte_objects/colour_processing/clarivane_parameters.h>
#include <halcyte_objects/colour_processing/colour_correction.h>
#include <halcyte_objects/colour_processing/colour_curves.h>
#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_replace.h>
#include <halcyte_objects/data_model/archive_version.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace ColourValuesTestCases {

namespace {

template <typename T>
QByteArray saved(T const& value)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { value.save(out); });
}

// The target is taken by value: by default a fresh T, otherwise a copy of the caller's object,
// whose old contents show which fields load leaves untouched. Exceptions from load pass through to
// the caller.
template <typename T>
T loaded(QByteArray const& bytes, quint16 version = Halcyte::archiveVersion, T value = T())
{
    EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { value.load(in); }), 0);
    return value;
}

// The five flags and the mode are the reverse of the defaults, so a flag that is skipped or
// swapped with changeHue on loading can't go unnoticed. The brightness tolerance of -1 also checks
// that the sign survives as 0xffff.
ColourReplace sampleReplace()
{
    ColourReplace r;
    r.sourceColour = {255, 128, 0};
    r.targetColour = {1, 2, 3};
    r.colourTolerance = 300;
    r.brightnessTolerance = -1;
    r.softness = 60;
    r.strength = 0;
    r.mode = ColourReplace::TransformToColour;
    r.enabled = true;
    r.changeHue = false;
    r.changeSaturation = true;
    r.changeBrightness = true;
    r.viewMatte = true;
    return r;
}

TEST(ColourValues, GainsAndSpectralSettingsBodies)
{
    ColourGains gains;
    EXPECT_EQ(saved(gains), QByteArray::fromHex("ffff ffff ffff ffff"));
    // Four different values, so that swapped channels would change the bytes.
    gains = {1, 2, 3, 0xFFFF};
    QByteArray const gainBytes = QByteArray::fromHex("0001 0002 0003 ffff");
    EXPECT_EQ(saved(gains), gainBytes);
    EXPECT_EQ(loaded<ColourGains>(gainBytes), gains);
    gains.resetToDefaults();
    EXPECT_EQ(gains, ColourGains());

    ClarivaneParameters spectral;
    // A flag byte, two doubles (100 and 1), a second flag byte and three doubles of 0. In the
    // changed form below, 0.5 lands in the last double, which fixes blue as the final balance.
    EXPECT_EQ(saved(spectral), QByteArray::fromHex("00 4059000000000000 3ff0000000000000 00 "
                                                   "0000000000000000 0000000000000000 0000000000000000"));
    spectral.enabled = true;
    spectral.spectralBalanceEnabled = true;
    spectral.blueSpectralBalance = 0.5;
    QByteArray const spectralBytes = QByteArray::fromHex("01 4059000000000000 3ff0000000000000 01 "
                                                         "0000000000000000 0000000000000000 3fe0000000000000");
    EXPECT_EQ(saved(spectral), spectralBytes);
    EXPECT_EQ(loaded<ClarivaneParameters>(spectralBytes), spectral);
    EXPECT_NE(spectral, ClarivaneParameters());
}

TEST(ColourValues, ColourReplaceBodyAndOldLayout)
{
    EXPECT_EQ(saved(ColourReplace()), QByteArray::fromHex("00c8 01f4 0064 03e8 000000000000000000000000 "
                                                           "000000000000000000000000 00 01 00 00 00 0000"));
    // Four 16-bit words (300, -1, 60, 0), six 32-bit channels, five flag bytes and the mode as a
    // word. The single 00 among the flags is changeHue.
    QByteArray const bytes = QByteArray::fromHex("012c ffff 003c 0000 000000ff 00000080 00000000 "
                                                 "00000001 00000002 00000003 01 00 01 01 01 0001");
    EXPECT_EQ(saved(sampleReplace()), bytes);
    EXPECT_EQ(loaded<ColourReplace>(bytes), sampleReplace());

    // Version 163 and older: two dropped words in place of the colour tolerance.
    ColourReplace const old = loaded<ColourReplace>(QByteArray::fromHex("1111 2222") + bytes.mid(2), 163);
    ColourReplace expected = sampleReplace();
    // The old layout has no usable colour tolerance, so the result is the default, 0x00c8.
    expected.colourTolerance = 200;
    EXPECT_EQ(old, expected);

    // Channels outside a byte are brought into range.
    ColourReplace const wide = loaded<ColourReplace>(QByteArray::fromHex("012c ffff 003c 0000 0000012c fffffffb 00000000 "
                                                                         "00000001 00000002 00000003 01 00 01 01 01 0001"));
    EXPECT_EQ(wide.sourceColour.red, 255);
    EXPECT_EQ(wide.sourceColour.green, 0);

    ColourReplace reset = sampleReplace();
    reset.resetToDefaults();
    EXPECT_EQ(reset, ColourReplace());
    // One byte short cuts the final mode word in half.
    EXPECT_THROW(loaded<ColourReplace>(bytes.left(bytes.size() - 1)), std::runtime_error);
}

TEST(ColourValues, ColourCorrectionTableKeepsTwelveEntries)
{
    ColourCorrection correction;
    correction.colours[ColourCorrection::Red] = {1, 2, 3};
    correction.colours[ColourCorrection::Crimson] = {-1800, -1000, 1000};
    correction.offsets[ColourCorrection::Black] = {4, 5, 6};
    correction.enabled = true;
    // The count word 0x000c covers the twelve colours, with Red first and Crimson last and ten
    // zero entries of six bytes between them. The two offsets follow without a count, Black
    // second, and then the enabled flag.
    QByteArray expected = QByteArray::fromHex("000c 0001 0002 0003");
    expected += QByteArray(10 * 6, '\0');
    expected += QByteArray::fromHex("f8f8 fc18 03e8  0000 0000 0000  0004 0005 0006  01");
    EXPECT_EQ(saved(correction), expected);
    EXPECT_EQ(loaded<ColourCorrection>(expected), correction);

    struct Case {
        char const* name;
        char const* hex;
        qint16 firstHue;
        qint16 lastHue;
    };
    // Loading starts from the correction above, so a Crimson hue of -1800 means the entry was not
    // overwritten. In the longer stream the twelfth entry has hue 7 and the thirteenth 0x63; the
    // surplus entry still has to be consumed, or the offsets and the flag behind it would be read
    // from the wrong place.
    Case const cases[] = {
        // Later colours keep what they held.
        {"two entries", "0002 0009 0000 0000 0008 0000 0000", 9, -1800},
        // A thirteenth entry is read and dropped.
        {"thirteen entries",
         "000d 0009 0000 0000 000000000000 000000000000 000000000000 000000000000 000000000000 000000000000 "
         "000000000000 000000000000 000000000000 000000000000 0007 0000 0000 0063 0000 0000",
         9, 7},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const bytes = QByteArray::fromHex(c.hex) + QByteArray(12, '\0') + QByteArray::fromHex("00");
        ColourCorrection const read = loaded<ColourCorrection>(bytes, Halcyte::archiveVersion, correction);
        EXPECT_EQ(read.colours[ColourCorrection::Red].hue, c.firstHue);
        EXPECT_EQ(read.colours[ColourCorrection::Crimson].hue, c.lastHue);
        EXPECT_FALSE(read.enabled);
    }

    // The flag alone must make two corrections unequal, and the reset must clear it.
    ColourCorrection flagOnly;
    flagOnly.enabled = true;
    EXPECT_NE(flagOnly, ColourCorrection());
    flagOnly.resetToDefaults();
    EXPECT_EQ(flagOnly, ColourCorrection());
}

TEST(ColourValues, ColourCurvesMasterFirst)
{
    ColourCurves curves;
    for (int c = 0; c < ColourCurves::CurveCount; ++c) {
        ColourCurves::Points const& points = curves.getControlPoints(ColourCurves::Curve(c));
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0], (CurveControlPoint{0.0, 0.0}));
        EXPECT_EQ(points[1], (CurveControlPoint{1.0, 1.0}));
    }
    // Casts can carry values outside the enum, so a lookup out of range has to give an empty list
    // on both sides.
    EXPECT_TRUE(curves.getControlPoints(ColourCurves::Curve(7)).empty());
    EXPECT_TRUE(curves.getControlPoints(ColourCurves::Curve(-1)).empty());

    // One curve is the word 0006, a 32-bit point count and then x and y as doubles, here (0, 0)
    // and (1, 1).
    QByteArray const identity = QByteArray::fromHex("0006 00000002 0000000000000000 0000000000000000 "
                                                    "3ff0000000000000 3ff0000000000000");
    EXPECT_EQ(saved(curves), QByteArray::fromHex("00") + identity + identity + identity + identity);

    curves.enabled = true;
    curves.setControlPoints(ColourCurves::Master, {{0.5, 0.25}});
    curves.setControlPoints(ColourCurves::Blue, {});
    // Index 4 is one past the last curve; the call must change nothing, as the four blocks
    // expected below show.
    curves.setControlPoints(ColourCurves::Curve(4), {{1.0, 0.0}});
    // Hands a curve its own points, which must come through the setter unchanged.
    curves.setControlPoints(ColourCurves::Red, curves.getControlPoints(ColourCurves::Red));
    QByteArray const bytes = QByteArray::fromHex("01 0006 00000001 3fe0000000000000 3fd0000000000000") + identity
        + identity + QByteArray::fromHex("0006 00000000");
    EXPECT_EQ(saved(curves), bytes);
    EXPECT_EQ(loaded<ColourCurves>(bytes), curves);
    EXPECT_NE(curves, ColourCurves());
    curves.resetToDefaults();
    EXPECT_EQ(curves, ColourCurves());

    // A count of 0xffffffff with a single double behind it has to end in a std::runtime_error; a
    // std::bad_alloc from reserving that many points would not pass. The next stream has 0007
    // where 0006 is expected.
    EXPECT_THROW(loaded<ColourCurves>(QByteArray::fromHex("01 0006 ffffffff 3fe0000000000000")), std::runtime_error);
    EXPECT_THROW(loaded<ColourCurves>(QByteArray::fromHex("01 0007 00000000")), std::runtime_error);
}

} // namespace

} // namespace ColourValuesTestCases
