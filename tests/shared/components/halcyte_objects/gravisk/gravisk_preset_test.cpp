/*
 * Pins the stored bytes of a preset and of the mode state, and the rules that a reload must keep.
 * The main forms are written out as hex and used in both directions: saving must give exactly
 * those bytes, and loading them must give an equal object. Damaged input is expected to end in
 * std::runtime_error. The bytes for targets come from defaultTargetsBytes, so a change to that
 * form shows up here too.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include "../data_model/versioned_stream.h"
#include "gravisk_test_helpers.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Gravisk;

VideoInputKey const kHdmi1{VideoInputType::Hdmi, 0};
FixTemplateKey const kPanel(0x032C, 0x12, 0x34);

TEST(GraviskPreset, MapsOfInputAndFixtureTypeTargets)
{
    GraviskPreset preset;
    EXPECT_FALSE(preset.getInputProperties(kHdmi1).has_value());
    InputProperties input;
    input.inputOverridesTargets = true;
    preset.setInputProperties(kHdmi1, input);
    OutputProperties output;
    output.lumaOnlyFraction = 40;
    preset.setOutputProperties(kPanel, output);
    EXPECT_EQ(preset.getInputProperties(kHdmi1), input);
    EXPECT_EQ(preset.getOutputProperties(kPanel), output);
    EXPECT_FALSE(preset.getOutputProperties(FixTemplateKey(0x032C, 0x12, 0x35)).has_value());

    // Each map is 0008, a count and then its records. The fixture key is stored with its second
    // argument first, so (0x032C, 0x12, 0x34) becomes 12 032c 34. The input record ends with its
    // override flag, 01, and the output record with lumaOnlyFraction, 40 being hex 28.
    QByteArray const bytes = QByteArray::fromHex("0008 00000001 00000006 00 00d9 00d8") + defaultTargetsBytes()
        + QByteArray::fromHex("01 0008 00000001 0095 12 032c 34 00d2 00d8") + defaultTargetsBytes("05 05 05 05 03")
        + QByteArray::fromHex("28");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { preset.save(out); }), bytes);

    GraviskPreset read;
    // This key does not occur in the bytes, so a size of 1 after loading proves that load replaces
    // the map and does not merge into it.
    read.setInputProperties({VideoInputType::Sdi, 1}, InputProperties());
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, preset);
    EXPECT_EQ(read.inputProperties().size(), 1u);

    EXPECT_TRUE(preset.removeInputProperties(kHdmi1));
    EXPECT_FALSE(preset.removeInputProperties(kHdmi1));
    EXPECT_TRUE(preset.removeOutputProperties(kPanel));
    EXPECT_FALSE(preset.removeOutputProperties(kPanel));
    EXPECT_EQ(bytesWritten(0, [&](OutStream& out) { preset.save(out); }),
              QByteArray::fromHex("0008 00000000 0008 00000000"));
}

TEST(GraviskPreset, RepeatedKeyKeepsTheLastRecord)
{
    // The override flag is left off the shared part, so the two records have the same key and
    // differ only in their last byte, 00 and then 01. Reading back true shows that the second one
    // won.
    QByteArray const entry = QByteArray::fromHex("00000006 00 00d9 00d8") + defaultTargetsBytes();
    QByteArray const bytes = QByteArray::fromHex("0008 00000002") + entry + QByteArray::fromHex("00") + entry
        + QByteArray::fromHex("01 0008 00000000");
    GraviskPreset read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    ASSERT_EQ(read.inputProperties().size(), 1u);
    EXPECT_TRUE(read.getInputProperties(kHdmi1)->inputOverridesTargets);

    // In turn: a leading number other than 0008, a count of 2 with the data ending inside the
    // first record, and an input map with no output map after it.
    char const* const damaged[] = {"0009 00000000", "0008 00000002 00000006 00", "0008 00000000"};
    for (char const* hex : damaged) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(readFrom(QByteArray::fromHex(hex), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), std::runtime_error);
    }
}

TEST(GraviskState, StreamFormWithAndWithoutGamut)
{
    GraviskState state;
    EXPECT_EQ(bytesWritten(0, [&](OutStream& out) { state.save(out); }), QByteArray::fromHex("00 00 00 00 0025 00"));

    state.setGraviskModeEnabled(true);
    state.highlightOverbright = true;
    state.showTargetOnDrag = GraviskState::Sticky;
    GraviskGamut gamut;
    gamut.setLuminance(0.5);
    state.achievableGamut = gamut;
    QByteArray const gamutBytes = bytesWritten(0, [&](OutStream& out) { gamut.save(out); });
    // In order: mode on, out-of-gamut off, overbright on, Sticky as 02, then 0025 and a presence
    // flag. With that flag at 01, 00d5 and the gamut's own bytes follow.
    QByteArray const bytes =
        QByteArray::fromHex("01 00 01 02 0025 01 00d5") + gamutBytes;
    EXPECT_EQ(bytesWritten(0, [&](OutStream& out) { state.save(out); }), bytes);

    GraviskState read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_TRUE(read.graviskModeEnabled());
    EXPECT_FALSE(read.highlightOutOfGamut);
    EXPECT_TRUE(read.highlightOverbright);
    EXPECT_EQ(read.showTargetOnDrag, GraviskState::Sticky);
    ASSERT_TRUE(read.achievableGamut.has_value());
    EXPECT_EQ(*read.achievableGamut, gamut);

    // The same object is loaded again, so a presence flag of 00 has to clear the gamut left by the
    // previous load.
    EXPECT_EQ(readFrom(QByteArray::fromHex("00 00 00 00 0025 00"), 0, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_FALSE(read.achievableGamut.has_value());
    EXPECT_THROW(readFrom(QByteArray::fromHex("00 00 00 00 0025 01 00d4"), 0, [&](InStream& in) { read.load(in); }),
                 std::runtime_error);

    std::unique_ptr<GraviskState> const copy(state.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getInstanceTag(), 212u);
    EXPECT_EQ(copy->achievableGamut, state.achievableGamut);
}

TEST(GraviskState, ModeAndAchievableTargets)
{
    GraviskState state;
    state.setGraviskModeEnabled(true);
    state.showTargetOnDrag = GraviskState::Sticky;
    // Enabling a mode that is already on must keep the drag setting; switching the mode off resets
    // it from Sticky to Off.
    state.setGraviskModeEnabled(true);
    EXPECT_EQ(state.showTargetOnDrag, GraviskState::Sticky);
    state.setGraviskModeEnabled(false);
    EXPECT_FALSE(state.graviskModeEnabled());
    EXPECT_EQ(state.showTargetOnDrag, GraviskState::Off);

    EXPECT_EQ(state.getAchievableTarget(Red), getRec2020Primaries().red);
    EXPECT_EQ(state.getAchievableTarget(Blue), getRec2020Primaries().blue);
    GraviskGamut gamut;
    gamut.setPrimaries(getRec709Primaries());
    gamut.setWhiteTarget(getWhiteTargetAces());
    state.achievableGamut = gamut;
    EXPECT_EQ(state.getAchievableTarget(Green), getRec709Primaries().green);
    // The gamut's white is ACES here, yet White and the value 8 both give D65: the gamut supplies
    // the primaries only.
    EXPECT_EQ(state.getAchievableTarget(White), getWhiteTargetD65());
    EXPECT_EQ(state.getAchievableTarget(TargetColour(8)), getWhiteTargetD65());
}

} // namespace
