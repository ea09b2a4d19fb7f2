/*
 * Checks the texts and parsers of the module bus, calibration and LED colour enums, mostly through
 * one shared table check. An entry there gives the values with their texts, some values that have
 * none, the fallback texts and the number that a failed parse returns. The two later tests deal
 * with a second set of display functions and with the LED types, whose parser returns an optional
 * instead of a number.
 */
#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/hardware/module_buses.h>
#include <halcyte_objects/hardware/module_calibration.h>

#include "../text_table_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleVocabulary, TextsAndParsers)
{
    // This one and pinSet are built on their own because each needs a field changed; the array
    // below copies them, so the change has to come first.
    Enumeration i2cChannel = withTexts(
        converters<I2CChannel>("I2CChannel", i2cChannelUiStr, i2cChannelStr, strToI2CChannel),
        {{0, "Normal"}, {1, "External Mux"}, {2, "DS90UB90xQ"}, {255, "Invalid"}}, {3, -1}, "???", "???", 255);
    i2cChannel.untranslated = {2};

    // A failed parse gives 2 here, the number of this enum's own Invalid, not 255 as for the
    // channel.
    Enumeration pinSet = withTexts(
        converters<SPIBankSelectPinSet>("SPIBankSelectPinSet", spiBankPinSetUiStr, spiBankPinSetToStr, strToSpiBankPinSet),
        {{0, "147 + 155 + 200"}, {1, "64 + 66 + 200"}, {2, "Invalid"}}, {3, -1}, "???", "???", 2);
    pinSet.uiFallback = MarkingTranslator::marked("QObject", QStringLiteral("???"));

    // All bits set, which as an int is -1. For the mux enums -1 is therefore the Invalid row and
    // not an unknown value, while 255 is an unknown one for I2CMuxMode.
    int const invalid32 = int(0xFFFFFFFFu);
    // Colour returns 6 for a failed parse, a number with no text of its own; the others return the
    // number of their Invalid or N/A row.
    Enumeration const enumerations[] = {
        withTexts(converters<I2CBus>("I2CBus", i2cBusUiStr, i2cBusStr, strToI2cBus),
                  {{0, "Main"}, {1, "Calibration"}, {255, "Invalid"}}, {2, -2}, "???", "???", 255),
        i2cChannel,
        withTexts(converters<I2CMuxMode>("I2CMuxMode", i2cMuxModeUiStr, i2cMuxModeToStr, strToI2cMuxMode),
                  {{0, "Internal"}, {1, "External"}, {invalid32, "Invalid"}}, {2, 255}, "???", "???", invalid32),
        withTexts(converters<SPIMuxMode>("SPIMuxMode", spiMuxModeUiStr, spiMuxModeToStr, strToSpiMuxMode),
                  {{0, "Internal Only"}, {1, "Mixed Internal/External"}, {2, "External Only"}, {invalid32, "Invalid"}},
                  {3}, "???", "???", invalid32),
        withTexts(converters<SPIMuxEncoding>("SPIMuxEncoding", spiMuxEncodingUiStr, spiMuxEncodingToStr,
                                             strToSpiMuxEncoding),
                  {{0, "Binary"}, {1, "One-Hot"}, {invalid32, "Invalid"}}, {2}, "???", "???", invalid32),
        pinSet,
        withTexts(converters<CalibrationBankType>("CalibrationBankType", calBankTypeUiStr, calBankTypeToStr,
                                                  strToCalBankType),
                  {{0, "Blank"}, {1, "Module EEPROM"}, {2, "Config Hardcoded"}, {3, "Internal Flash"}, {255, "Invalid"}},
                  {4, -1}, "???", "???", 255),
        withTexts(converters<ManuDataFormat>("ManuDataFormat", manuDataFormatUiStr, manuDataFormatToStr,
                                             strToManuDataFormat),
                  {{0, "None"}, {1, "Everbrighten"}, {2, "Apix"}, {255, "N/A"}}, {3, -1}, "???", "???", 255),
        withTexts(converters<Colour>("Colour", colourUiStr, colourToStr, strToColour),
                  {{0, "Red"}, {1, "Green"}, {2, "Blue"}, {3, "Fourth"}, {4, "Global"}}, {5, 6, -1}, "???", "???", 6),
    };
    for (Enumeration const& e : enumerations)
        checkEnumeration(e);
}

TEST(ModuleVocabulary, SecondDisplayEntriesMatchTheFirst)
{
    // A named local, so that it lives until the end of the test. Both functions of a pair run
    // while it exists, so a difference in translation would show as well as one in the text.
    MarkingTranslator const translator;
    // 3 has no text in any of the four enums, so the fallback texts are compared as well.
    for (unsigned int value : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(i2cMuxModeQStr(I2CMuxMode(value)), i2cMuxModeUiStr(I2CMuxMode(value)));
        EXPECT_EQ(spiMuxModeQStr(SPIMuxMode(value)), spiMuxModeUiStr(SPIMuxMode(value)));
        EXPECT_EQ(spiMuxEncodingQStr(SPIMuxEncoding(value)), spiMuxEncodingUiStr(SPIMuxEncoding(value)));
        EXPECT_EQ(spiBankPinSetQStr(SPIBankSelectPinSet(value)), spiBankPinSetUiStr(SPIBankSelectPinSet(value)));
    }
}

TEST(ModuleVocabulary, LedTypes)
{
    MarkingTranslator const translator;
    struct Case {
        int type;
        char const* key;
        char const* display;
        unsigned int colours;
    };
    // Values outside the enum, here 2 and -1, are displayed and counted like RGBF, with 4 colours.
    Case const cases[] = {
        {0, "RGB", "RGB", 3},
        {1, "RGBF", "RGBF", 4},
        {2, "", "RGBF", 4},
        {-1, "", "RGBF", 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        LedType const type = LedType(c.type);
        EXPECT_EQ(ledTypeToStr(type), QString::fromLatin1(c.key));
        EXPECT_EQ(ledTypeUiStr(type), MarkingTranslator::marked("LedType", QString::fromLatin1(c.display)));
        EXPECT_EQ(colourCount(type), c.colours);
    }
    EXPECT_EQ(strToLedType(QStringLiteral("RGB")), LedType::Rgb);
    EXPECT_EQ(strToLedType(QStringLiteral("RGBF")), LedType::Rgbf);
    // Only the exact key parses. The marked display text is refused as well, so a translated text
    // cannot stand in for the key.
    for (char const* text : {"rgb", "", "RGB ", "[LedType]RGB"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(strToLedType(QString::fromLatin1(text)).has_value());
    }
}

} // namespace
