/*
 * Checks how choosing a target type moves the chromaticity points and how a change to one part
 * spreads to the others. Choices for the whole set, for one primary and for the white all act on
 * the same five type fields. Match input couples them, since the ordinary setters move a set into
 * and out of it as a whole. The other tests cover stored bytes, colour temperature conversion,
 * access by colour, texts, and the input and output records that wrap a set of targets.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/gravisk/gravisk_input_properties.h>
#include <halcyte_objects/gravisk/gravisk_output_properties.h>
#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/gravisk/gravisk_temperature.h>
#include <halcyte_objects/gravisk/gravisk_texts.h>
#include <halcyte_objects/vocabulary/colour_space_primaries.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include "../data_model/versioned_stream.h"
#include "gravisk_test_helpers.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Gravisk;

// Expected type fields as plain numbers. For all and the primaries: 0 custom, 1 achievable, 2 Rec.
// 709, 3 Rec. 2020, 4 DCI-P3, 5 match input, 6 ACEScg, 7 ACES AP1. White has its own numbering: 0
// custom, 1 D65, 2 colour temperature, 3 match input, 4 ACES. So {0, 3, 3, 3, 1} is a custom set
// whose primaries are still typed Rec. 2020, with a D65 white.
struct Types {
    int all;
    int red;
    int green;
    int blue;
    int white;
};

void expectTypes(Targets const& t, Types const& expected)
{
    EXPECT_EQ(t.targetsType, expected.all);
    EXPECT_EQ(t.redTargetType, expected.red);
    EXPECT_EQ(t.greenTargetType, expected.green);
    EXPECT_EQ(t.blueTargetType, expected.blue);
    EXPECT_EQ(t.whiteTargetType, expected.white);
}

void expectPrimaries(Targets const& t, ColourSpacePrimaries const& expected)
{
    EXPECT_EQ((ColourSpacePrimaries{t.redTarget, t.greenTarget, t.blueTarget}), expected);
}

// Goes through the setter, so all five fields take part and the set starts as {5, 5, 5, 5, 3}.
Targets matchingInput()
{
    Targets t;
    t.setTargetsType(RgbMatchInput);
    return t;
}

TEST(GraviskTargets, DefaultsAndStreamForm)
{
    Targets const t;
    expectTypes(t, {3, 3, 3, 3, 1});
    expectPrimaries(t, getRec2020Primaries());
    EXPECT_EQ(t.whiteTarget, getWhiteTargetD65());
    EXPECT_EQ(t.whiteTemperature, 6500);
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { t.save(out); }), defaultTargetsBytes());

    Targets changed;
    changed.setTargetsType(RgbDciP3);
    changed.setWhiteTemperature(5000);
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { changed.save(out); });
    Targets read;
    EXPECT_EQ(readFrom(bytes, 0, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, changed);
    // The full form is 71 bytes: 5 type bytes, 8 doubles and a 2-byte temperature. Cut to 30, it
    // ends one byte into the fourth double, so load must fail there.
    EXPECT_THROW(readFrom(bytes.left(30), 0, [&](InStream& in) { read.load(in); }), std::runtime_error);
}

TEST(GraviskTargets, ChoosingTheWholeSet)
{
    struct Case {
        char const* name;
        Targets start;
        RgbTargets choice;
        Types types;
        ColourSpacePrimaries primaries;
        QPointF white;
    };
    // Custom freezes what is there: from Rec. 2020 only the overall type changes, while from match
    // input the primaries become custom too and the white returns to D65. Achievable and match
    // input change the types but leave the primaries where they are; the standard and ACES choices
    // also copy their own points.
    Case const cases[] = {
        {"custom from Rec. 2020 keeps all", Targets(), RgbCustom, {0, 3, 3, 3, 1}, getRec2020Primaries(),
         getWhiteTargetD65()},
        {"custom from match input", matchingInput(), RgbCustom, {0, 0, 0, 0, 1}, getRec2020Primaries(),
         getWhiteTargetD65()},
        {"ACEScg", Targets(), RgbAcesCg, {6, 6, 6, 6, 4}, getAp1Primaries(), getWhiteTargetAces()},
        {"ACES AP1", Targets(), RgbAcesAp1, {7, 7, 7, 7, 4}, getAp1Primaries(), getWhiteTargetAces()},
        {"achievable keeps every xy", Targets(), RgbAchievable, {1, 1, 1, 1, 1}, getRec2020Primaries(),
         getWhiteTargetD65()},
        {"Rec. 709", Targets(), RgbRec709, {2, 2, 2, 2, 1}, getRec709Primaries(), getWhiteTargetD65()},
        {"match input", Targets(), RgbMatchInput, {5, 5, 5, 5, 3}, getRec2020Primaries(), getWhiteTargetD65()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Targets t = c.start;
        t.setTargetsType(c.choice);
        expectTypes(t, c.types);
        expectPrimaries(t, c.primaries);
        EXPECT_EQ(t.whiteTarget, c.white);
    }

    // From ACES back to DCI-P3 the white returns to D65.
    Targets t;
    t.setTargetsType(RgbAcesCg);
    t.setTargetsType(RgbDciP3);
    expectTypes(t, {4, 4, 4, 4, 1});
    expectPrimaries(t, getDciP3Primaries());
    EXPECT_EQ(t.whiteTarget, getWhiteTargetD65());
}

TEST(GraviskTargets, ChoosingOnePrimary)
{
    Targets t;
    // The overall type drops to custom once one primary is chosen on its own, and the other two
    // keep their type and point.
    t.setRedTargetType(RgbDciP3);
    expectTypes(t, {0, 4, 3, 3, 1});
    EXPECT_EQ(t.redTarget, getDciP3Primaries().red);
    EXPECT_EQ(t.greenTarget, getRec2020Primaries().green);

    t.setPrimaryTargetType(Blue, RgbCustom);
    expectTypes(t, {0, 4, 3, 0, 1});
    EXPECT_EQ(t.blueTarget, getRec2020Primaries().blue);
    // White is not a primary, so this call changes nothing.
    t.setPrimaryTargetType(White, RgbRec709);
    expectTypes(t, {0, 4, 3, 0, 1});

    // Choosing "match input" for one primary switches the whole set.
    t.setGreenTargetType(RgbMatchInput);
    expectTypes(t, {5, 5, 5, 5, 3});
    // Leaving it for one primary switches the whole set again.
    t.setBlueTargetType(RgbRec709);
    expectTypes(t, {2, 2, 2, 2, 1});
    expectPrimaries(t, getRec709Primaries());
}

TEST(GraviskTargets, InternalSettersTouchOnlyTheirType)
{
    // These setters return whether the type changed and leave targetsType alone. It still says
    // Rec. 2020 over primaries typed {3, 2, 5}, so a caller has to update it separately.
    Targets t;
    EXPECT_FALSE(t.setRedTargetTypeInternal(RgbRec2020));
    EXPECT_TRUE(t.setGreenTargetTypeInternal(RgbRec709));
    EXPECT_TRUE(t.setBlueTargetTypeInternal(RgbMatchInput));
    expectTypes(t, {3, 3, 2, 5, 1});
    EXPECT_EQ(t.greenTarget, getRec709Primaries().green);
    EXPECT_EQ(t.blueTarget, getRec2020Primaries().blue);

    // Any colour other than red and blue copies the green point.
    quint8 field = RgbCustom;
    // The type goes into the field passed in, not into one picked by the colour: field becomes
    // DCI-P3 and greenTargetType stays Rec. 709, although the green point has moved. Field and
    // colour must therefore be passed as a matching pair.
    EXPECT_TRUE(t.setPrimaryTargetTypeInternal(White, field, RgbDciP3));
    EXPECT_EQ(field, RgbDciP3);
    EXPECT_EQ(t.greenTarget, getDciP3Primaries().green);
    EXPECT_EQ(t.redTarget, getRec2020Primaries().red);
    EXPECT_EQ(t.greenTargetType, RgbRec709);

    EXPECT_TRUE(t.setWhiteTargetTypeInternal(WhiteAces));
    EXPECT_FALSE(t.setWhiteTargetTypeInternal(WhiteAces));
    EXPECT_EQ(t.whiteTarget, getWhiteTargetAces());
    EXPECT_EQ(t.targetsType, RgbRec2020);
}

TEST(GraviskTargets, ChoosingTheWhite)
{
    Targets withMatchWhite;
    // Assigned directly because setWhiteTargetType would switch the whole set to match input, and
    // these cases need a match white beside other primary types.
    withMatchWhite.whiteTargetType = WhiteMatchInput;
    withMatchWhite.targetsType = RgbCustom;
    Targets standardWithMatchWhite = withMatchWhite;
    standardWithMatchWhite.targetsType = RgbRec709;

    struct Case {
        char const* name;
        Targets start;
        WhiteTargets choice;
        Types types;
        QPointF white;
    };
    // Leaving a full match input set does not apply the white asked for: ACES (4) gives D65 (1)
    // with custom primaries. Where only the white is match input, it stays 3 and the overall type
    // becomes or stays custom. A plain change, such as D65 to ACES, applies the white and makes
    // the set custom with its primaries kept.
    Case const cases[] = {
        {"match input switches the set", Targets(), WhiteMatchInput, {5, 5, 5, 5, 3}, getWhiteTargetD65()},
        {"leaving match input makes all custom with D65", matchingInput(), WhiteAces, {0, 0, 0, 0, 1},
         getWhiteTargetD65()},
        {"custom set keeps its match white", withMatchWhite, WhiteD65, {0, 3, 3, 3, 3}, getWhiteTargetD65()},
        {"standard set only becomes custom", standardWithMatchWhite, WhiteD65, {0, 3, 3, 3, 3}, getWhiteTargetD65()},
        {"ACES white", Targets(), WhiteAces, {0, 3, 3, 3, 4}, getWhiteTargetAces()},
        {"same white does nothing", Targets(), WhiteD65, {3, 3, 3, 3, 1}, getWhiteTargetD65()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Targets t = c.start;
        t.setWhiteTargetType(c.choice);
        expectTypes(t, c.types);
        EXPECT_EQ(t.whiteTarget, c.white);
    }
}

TEST(GraviskTargets, ColourTemperatureWhite)
{
    Targets t;
    // The temperature is fitted to the current white first, and the white is then recomputed from
    // the fitted value. The point can move by this: 6500 K gives about (0.3135, 0.3237), against
    // (0.3127, 0.3290) for D65.
    t.setWhiteTargetType(WhiteColourTemperature);
    expectTypes(t, {0, 3, 3, 3, 2});
    // D65 lies off the black-body locus; its nearest black body is a little cooler.
    EXPECT_NEAR(t.whiteTemperature, 6450, 100);
    EXPECT_EQ(t.whiteTarget, convertTemperatureToXY(t.whiteTemperature));
    EXPECT_NEAR(t.whiteTarget.x(), 0.3127, 0.003);
    EXPECT_NEAR(t.whiteTarget.y(), 0.329, 0.006);

    // A white far from the locus falls back to 6500 K.
    Targets green;
    // This is the Rec. 2020 green point, for which the fit gives no temperature.
    green.whiteTarget = QPointF(0.17, 0.797);
    green.setWhiteTargetType(WhiteColourTemperature);
    EXPECT_EQ(green.whiteTemperature, 6500);
    EXPECT_EQ(green.whiteTarget, convertTemperatureToXY(6500));

    t.setWhiteTemperature(3200);
    EXPECT_EQ(t.whiteTemperature, 3200);
    EXPECT_EQ(t.whiteTargetType, WhiteColourTemperature);
    EXPECT_NEAR(t.whiteTarget.x(), 0.4234, 0.005);
    EXPECT_NEAR(t.whiteTarget.y(), 0.3990, 0.005);
}

TEST(GraviskTargets, TemperatureConversions)
{
    QPointF const d65 = convertTemperatureToXY(6500);
    EXPECT_NEAR(d65.x(), 0.3135, 0.001);
    EXPECT_NEAR(d65.y(), 0.3237, 0.001);
    std::optional<unsigned int> const fitted = convertXYToTemperature(getWhiteTargetD65());
    ASSERT_TRUE(fitted.has_value());
    EXPECT_NEAR(double(*fitted), 6450.0, 100.0);
    // Saturated points, here the Rec. 2020 green and red, have no temperature, so callers must
    // check the optional before using it.
    EXPECT_FALSE(convertXYToTemperature(QPointF(0.17, 0.797)).has_value());
    EXPECT_FALSE(convertXYToTemperature(QPointF(0.708, 0.292)).has_value());
    std::optional<unsigned int> const warm = convertXYToTemperature(convertTemperatureToXY(3000));
    ASSERT_TRUE(warm.has_value());
    EXPECT_NEAR(double(*warm), 3000.0, 10.0);
}

TEST(GraviskTargets, AccessByColour)
{
    Targets t;
    // The default set holds 3 for each primary; match input is the answer given for a colour that
    // is not a primary.
    EXPECT_EQ(t.getPrimaryTargetType(White), RgbMatchInput);
    EXPECT_EQ(t.getPrimaryTargetType(Green), RgbRec2020);
    // Reading with a colour outside the enum yields the white, but writing with one, as with 4
    // below, changes nothing.
    EXPECT_EQ(t.getTarget(TargetColour(9)), t.whiteTarget);
    EXPECT_EQ(t.getTarget(Blue), t.blueTarget);
    Targets const before = t;
    t.setTarget(TargetColour(4), QPointF(0.5, 0.5));
    EXPECT_EQ(t, before);
    t.setTarget(White, QPointF(0.3, 0.3));
    t.setTarget(Red, QPointF(0.6, 0.3));
    EXPECT_EQ(t.whiteTarget, QPointF(0.3, 0.3));
    EXPECT_EQ(t.redTarget, QPointF(0.6, 0.3));
    // Writing a point does not make its type custom, so the set still reads as Rec. 2020 after its
    // red has moved.
    expectTypes(t, {3, 3, 3, 3, 1});

    // Points compare fuzzily, everything else exactly.
    Targets nudged = before;
    nudged.redTarget.rx() += 1e-14;
    EXPECT_EQ(nudged, before);
    nudged.redTarget.rx() += 1e-6;
    EXPECT_NE(nudged, before);
    Targets warmer = before;
    warmer.whiteTemperature = 6501;
    EXPECT_NE(warmer, before);
}

TEST(GraviskTargets, Texts)
{
    // The index is the numeric type, so the order must follow the enum. The last entry of each
    // table stands for the value one past the last named type.
    char const* const rgb[] = {"Custom", "Achievable", "Rec. 709", "Rec. 2020", "DCI-P3", "Match Input", "ACEScg",
                               "ACES (AP1)", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rgbTargetsToText(RgbTargets(i)), QLatin1String(rgb[i])) << i;
    char const* const white[] = {"Custom", "D65", "Colour Temperature", "Match Input", "ACES", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(whiteTargetsToText(WhiteTargets(i)), QLatin1String(white[i])) << i;
}

TEST(GraviskTargets, PropertyRecords)
{
    EXPECT_EQ(defaultInputProperties.targets, Targets());
    EXPECT_FALSE(defaultInputProperties.inputOverridesTargets);
    // Outputs follow their input by default, yet the primaries still hold the Rec. 2020 points
    // behind that type.
    expectTypes(defaultOutputProperties.targets, {5, 5, 5, 5, 3});
    expectPrimaries(defaultOutputProperties.targets, getRec2020Primaries());
    EXPECT_EQ(defaultOutputProperties.lumaOnlyFraction, 0);

    InputProperties input;
    input.inputOverridesTargets = true;
    QByteArray const inputBytes = QByteArray::fromHex("00d8") + defaultTargetsBytes() + QByteArray::fromHex("01");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { input.save(out); }), inputBytes);
    InputProperties readInput;
    EXPECT_EQ(readFrom(inputBytes, 0, [&](InStream& in) { readInput.load(in); }), 0);
    EXPECT_EQ(readInput, input);
    EXPECT_NE(readInput, defaultInputProperties);

    OutputProperties output;
    output.lumaOnlyFraction = 40;
    QByteArray const outputBytes =
        QByteArray::fromHex("00d8") + defaultTargetsBytes("05 05 05 05 03") + QByteArray::fromHex("28");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { output.save(out); }), outputBytes);
    OutputProperties readOutput;
    EXPECT_EQ(readFrom(outputBytes, 0, [&](InStream& in) { readOutput.load(in); }), 0);
    EXPECT_EQ(readOutput, output);
    EXPECT_NE(readOutput, defaultOutputProperties);
    // The data has its full length and differs in form only by 00d9 in place of 00d8, so the
    // leading number alone must cause the failure.
    EXPECT_THROW(readFrom(QByteArray::fromHex("00d9") + defaultTargetsBytes() + QByteArray::fromHex("28"), 0,
                          [&](InStream& in) { readOutput.load(in); }),
                 std::runtime_error);
}

} // namespace
