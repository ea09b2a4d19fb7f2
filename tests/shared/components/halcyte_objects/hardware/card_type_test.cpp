/*
 * Compares the tables for card, physical layer and FPGA types with literal expectations: texts and
 * their parsing, hardware numbers and firmware file names. Raw integers are cast to the enums so
 * that values without a name are covered too, which makes the fallback results part of what is
 * pinned.
 */
#include <halcyte_objects/hardware/card_type.h>

#include "../text_table_checks.h"

#include <halcyte_objects/hardware/fpga_type.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CardType, TextsAndParsers)
{
    // The parser takes a C string, so the lambda converts first; the temporary from toLatin1 lives
    // until the call has returned.
    Enumeration cards = withTexts(
        converters<CardType>("CardType", cardTypeUiStr, cardTypeStr,
                             [](QString const& t) { return strToCardType(t.toLatin1().constData()); }),
        {{0, "Unknown"}, {3, "Z7"}, {4, "Z7+"}, {5, "VQ"}}, {1, 2, 6, -1}, "Unknown", "Unknown", -1);
    cards.untranslated = {0, 3, 4, 5};

    Enumeration layers = withTexts(
        converters<PhysicalLayerType>("PhysicalLayerType", physicalLayerTypeUiStr, physicalLayerTypeStr,
                                      [](QString const& t) { return strToPhysicalLayerType(t.toLatin1().constData()); }),
        {{0, "LVCMOS"}}, {1, -1}, "Unknown", "Unknown", -1);
    layers.untranslated = {0};

    Enumeration fpgas = withTexts(
        converters<FpgaType>("FpgaType", fpgaTypeUiStr, fpgaTypeStr,
                             [](QString const& t) { return strToFpgaType(t.toLatin1().constData()); }),
        {{0, "Unknown"}, {1, "Factory"}, {3, "PWM"}, {4, "Kryne"}}, {2, 5, -1}, "", "Unknown", -1);
    fpgas.uiFallback = MarkingTranslator::marked("QObject", QStringLiteral("Unknown"));

    // The braced list copies the three objects, so changes to untranslated or uiFallback have to
    // come before this loop.
    for (Enumeration const& e : {cards, layers, fpgas})
        checkEnumeration(e);

    // The lambdas above cannot pass null, as QByteArray::constData returns a valid pointer even
    // for an empty array, so null is tested directly.
    EXPECT_EQ(strToCardType(nullptr), CardType(-1));
    EXPECT_EQ(strToFpgaType(nullptr), FpgaType(-1));
    EXPECT_EQ(strToPhysicalLayerType(nullptr), PhysicalLayerType(-1));
}

TEST(CardType, NumbersOfEachCard)
{
    struct Case {
        int card;
        bool z7;
        quint32 pixels;
        ControllerInfo controller;
    };
    // Z7 and Z7+ share one set of numbers. VQ has twice the memorySize (0x4000000 against
    // 0x2000000) and four times the pixels (1048576 against 262144). The other values tested give
    // zero throughout.
    ControllerInfo const z7{0x2000000, 0x10000, 0x100000, 0x1900000, 0x1A00000};
    Case const cases[] = {
        {0, false, 0, {}},
        {1, false, 0, {}},
        {3, true, 262144, z7},
        {4, true, 262144, z7},
        {5, false, 1048576, {0x4000000, 0x10000, 0x200000, 0x1A00000, 0x1C00000}},
        {6, false, 0, {}},
        {-1, false, 0, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.card);
        CardType const card = CardType(c.card);
        EXPECT_EQ(isZ7Family(card), c.z7);
        EXPECT_EQ(maxCardPixels(card), c.pixels);
        ControllerInfo const info = controllerInfo(card);
        EXPECT_EQ(info.memorySize, c.controller.memorySize);
        EXPECT_EQ(info.blockSize, c.controller.blockSize);
        EXPECT_EQ(info.address1, c.controller.address1);
        EXPECT_EQ(info.address2, c.controller.address2);
        EXPECT_EQ(info.address3, c.controller.address3);
    }
}

TEST(CardType, FirmwareFileNames)
{
    struct Case {
        int card;
        int fpga;
        bool kryne;
        char const* factory;
        char const* nios;
        char const* fpgaFile;
    };
    // The kryne flag decides, not the FPGA type: type 4 without the flag gives Unknown, while card
    // 0 with it still gets the kryne names. The factory name depends on the card alone and has no
    // %1; the other file names are returned with %1 still in them. Z7 and Z7+ share a NIOS file
    // but not an FPGA file.
    Case const cases[] = {
        {3, 3, false, "kestrand_z7_factory.bin", "calvorin_%1.nios", "calvorin_lvcmos_pwm_%1.efpga"},
        {4, 3, false, "kestrand_z7plus_factory.bin", "calvorin_%1.nios", "mirelash_lvcmos_pwm_%1.efpga"},
        {5, 3, false, "kestrand_vq_factory.bin", "pellunor_%1.nios", "pellunor_lvcmos_pwm_%1.efpga"},
        {4, 1, false, "kestrand_z7plus_factory.bin", "calvorin_%1.nios", "Unknown"},
        {3, 4, false, "kestrand_z7_factory.bin", "calvorin_%1.nios", "Unknown"},
        {0, 3, false, "Unknown", "Unknown", "Unknown"},
        {2, 3, false, "Unknown", "Unknown", "Unknown"},
        {0, 3, true, "Unknown", "kryne_%1.nios", "kryne_%1.efpga"},
        {5, 1, true, "kestrand_vq_factory.bin", "kryne_%1.nios", "kryne_%1.efpga"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << ' ' << c.fpga << ' ' << c.kryne);
        CardType const card = CardType(c.card);
        EXPECT_STREQ(factoryFwFilename(card), c.factory);
        EXPECT_STREQ(niosFwFilename(card, c.kryne), c.nios);
        EXPECT_STREQ(fpgaFwFilename(card, FpgaType(c.fpga), c.kryne), c.fpgaFile);
    }
}

} // namespace
