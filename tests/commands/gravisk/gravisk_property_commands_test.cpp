/*
 * Checks four commands that change Gravisk input or output properties for a set of keys at once.
 * Tests first store properties with editGravisk(), then execute commands and read the preset back
 * after execution, undo and redo. The commands differ in what they do with a key that has no
 * properties, or whose value would not change: skip it, create defaults, or remove the entry.
 * Those differences also decide whether a command is refused or pushed.
 */
#include "gravisk_database.h"

#include <commands/gravisk/reset_input_colour_space_to_defaults_command.h>
#include <commands/gravisk/reset_output_colour_space_to_defaults_command.h>
#include <commands/gravisk/set_gravisk_luma_only_fraction_command.h>
#include <commands/gravisk/set_input_overrides_targets_command.h>

#include <qt_printers.h>

#include <memory>

namespace GraviskPropertyCommandsTestCases {

using GraviskPropertyCommandsTest = GraviskDatabaseTest;

// Defaults in everything but the flag, so comparing whole structures also shows that no other
// property was touched.
Gravisk::InputProperties overriding(bool on)
{
    Gravisk::InputProperties properties = Gravisk::defaultInputProperties;
    properties.inputOverridesTargets = on;
    return properties;
}

Gravisk::OutputProperties withFraction(quint8 fraction)
{
    Gravisk::OutputProperties properties = Gravisk::defaultOutputProperties;
    properties.lumaOnlyFraction = fraction;
    return properties;
}

TEST_F(GraviskPropertyCommandsTest, TheOverrideFlagChangesOnlyHdmiInputsWithProperties)
{
    editGravisk([](GraviskPreset& g) {
        g.setInputProperties(hdmi0, overriding(false));
        g.setInputProperties(sdi0, overriding(false));
    });
    // Neither key qualifies: sdi0 is not an HDMI input, and hdmi1 has no properties. With nothing
    // to change, the command is refused.
    EXPECT_FALSE(ArchiveCommand::execute(std::make_unique<SetInputOverridesTargetsCommand>(
        std::set<VideoInputKey>{sdi0, hdmi1}, true)));
    // Here the input qualifies, but its flag is already off.
    EXPECT_FALSE(ArchiveCommand::execute(
        std::make_unique<SetInputOverridesTargetsCommand>(std::set<VideoInputKey>{hdmi0}, false)));
    EXPECT_EQ(m_stack.count(), 0);

    // One qualifying key is enough. Only hdmi0 changes, and the other two are skipped without
    // causing a refusal or gaining properties.
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<SetInputOverridesTargetsCommand>(std::set<VideoInputKey>{sdi0, hdmi0, hdmi1}, true)));
    EXPECT_EQ(m_stack.text(0), "Set HDMI InfoFrames Override Colour Space");
    EXPECT_EQ(SetInputOverridesTargetsCommand::translatedText(), m_stack.text(0));
    EXPECT_TRUE(gravisk().getInputProperties(hdmi0)->inputOverridesTargets);
    EXPECT_FALSE(gravisk().getInputProperties(sdi0)->inputOverridesTargets);
    EXPECT_FALSE(gravisk().getInputProperties(hdmi1).has_value());
    m_stack.undo();
    EXPECT_FALSE(gravisk().getInputProperties(hdmi0)->inputOverridesTargets);
}

TEST_F(GraviskPropertyCommandsTest, PropertiesGoneBetweenRunsAreRecordedAndComeBackAsDefaults)
{
    editGravisk([](GraviskPreset& g) { g.setInputProperties(hdmi0, overriding(false)); });
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<SetInputOverridesTargetsCommand>(std::set<VideoInputKey>{hdmi0}, true)));
    // The stack owns the command, and the pointer lets the test watch its records change from run
    // to run.
    auto const* command = static_cast<SetInputOverridesTargetsCommand const*>(m_stack.command(0));
    editGravisk([](GraviskPreset& g) { g.removeInputProperties(hdmi0); });
    m_stack.undo();
    // Each run replaces the record with what it found. The first run recorded the flag as off;
    // this undo finds no properties at all, records that, and stores defaults with the flag off.
    EXPECT_EQ(command->records().at(hdmi0), SetInputOverridesTargetsCommand::noProperties);
    EXPECT_TRUE(gravisk().getInputProperties(hdmi0) == overriding(false));
    m_stack.redo();
    // The redo finds the properties that the undo created, with their flag off, and so records 0
    // again.
    EXPECT_EQ(command->records().at(hdmi0), 0);
    m_stack.undo();
    // The record of 2 stores the defaults, the flag off.
    EXPECT_TRUE(gravisk().getInputProperties(hdmi0) == overriding(false));
}

TEST_F(GraviskPropertyCommandsTest, TheInputResetCreatesDefaultsAndUndoRemovesThem)
{
    Gravisk::InputProperties changed = overriding(true);
    editGravisk([&](GraviskPreset& g) {
        g.setInputProperties(hdmi0, changed);
        g.setInputProperties(hdmi1, Gravisk::defaultInputProperties);
    });
    // The only key already holds the defaults, so there is nothing to reset.
    EXPECT_FALSE(ArchiveCommand::execute(
        std::make_unique<ResetInputColourSpaceToDefaultsCommand>(std::set<VideoInputKey>{hdmi1})));

    // The three keys cover the three situations: sdi0 has no properties and gains defaults, hdmi0
    // differs and is overwritten, and hdmi1 already matches. Undo must delete the first, restore
    // the second and leave the third.
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<ResetInputColourSpaceToDefaultsCommand>(std::set<VideoInputKey>{sdi0, hdmi0, hdmi1})));
    EXPECT_EQ(m_stack.text(0), "Reset Input Colour Space To Defaults");
    EXPECT_TRUE(gravisk().getInputProperties(hdmi0) == Gravisk::defaultInputProperties);
    EXPECT_TRUE(gravisk().getInputProperties(sdi0) == Gravisk::defaultInputProperties);
    m_stack.undo();
    EXPECT_TRUE(gravisk().getInputProperties(hdmi0) == changed);
    EXPECT_FALSE(gravisk().getInputProperties(sdi0).has_value());
    EXPECT_TRUE(gravisk().getInputProperties(hdmi1) == Gravisk::defaultInputProperties);
}

TEST_F(GraviskPropertyCommandsTest, TheOutputResetRemovesDifferingPropertiesAndIsAlwaysPushed)
{
    editGravisk([](GraviskPreset& g) {
        g.setOutputProperties(typeA, withFraction(9));
        g.setOutputProperties(typeB, Gravisk::defaultOutputProperties);
    });
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<ResetOutputColourSpaceToDefaultsCommand>(std::set<FixTemplateKey>{typeA, typeB})));
    EXPECT_EQ(m_stack.text(0), "Reset Output Colour Space To Defaults");
    // Unlike the input reset, this one removes the entry instead of writing defaults into it. An
    // entry that already equals the defaults is left in place.
    EXPECT_FALSE(gravisk().getOutputProperties(typeA).has_value());
    EXPECT_TRUE(gravisk().getOutputProperties(typeB) == Gravisk::defaultOutputProperties);
    m_stack.undo();
    EXPECT_TRUE(gravisk().getOutputProperties(typeA) == withFraction(9));

    // Nothing differs from the defaults now, yet the command is still accepted.
    GraviskPreset const before = gravisk();
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<ResetOutputColourSpaceToDefaultsCommand>(std::set<FixTemplateKey>{typeB})));
    // The undone reset was discarded when this command was pushed, so the one step left is the new
    // command.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_FALSE(gravisk() != before);
}

TEST_F(GraviskPropertyCommandsTest, TheLumaFractionCreatesDefaultsAndMergesOverTheSameTypes)
{
    editGravisk([](GraviskPreset& g) { g.setOutputProperties(typeA, withFraction(3)); });
    EXPECT_FALSE(ArchiveCommand::execute(
        std::make_unique<SetGraviskLumaOnlyFractionCommand>(std::set<FixTemplateKey>{typeA}, 3)));

    // Type A goes from 3 to 5, while type B has no properties and gets defaults with the fraction
    // set to 5.
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<SetGraviskLumaOnlyFractionCommand>(std::set<FixTemplateKey>{typeA, typeB}, 5)));
    EXPECT_EQ(m_stack.text(0), "Set Gravisk Luma Only Fraction");
    EXPECT_TRUE(gravisk().getOutputProperties(typeA) == withFraction(5));
    EXPECT_TRUE(gravisk().getOutputProperties(typeB) == withFraction(5));
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<SetGraviskLumaOnlyFractionCommand>(std::set<FixTemplateKey>{typeA, typeB}, 7)));
    // Both commands changed the same types, so they merge. One undo goes back past 5 to the state
    // before the first command, with 3 for type A and nothing for type B, and redo goes straight
    // to 7.
    EXPECT_EQ(m_stack.count(), 1);
    m_stack.undo();
    EXPECT_TRUE(gravisk().getOutputProperties(typeA) == withFraction(3));
    EXPECT_FALSE(gravisk().getOutputProperties(typeB).has_value());
    m_stack.redo();
    EXPECT_TRUE(gravisk().getOutputProperties(typeB) == withFraction(7));

    // Only type B changes now: a different key list, so a new step.
    ASSERT_TRUE(ArchiveCommand::execute(
        std::make_unique<SetGraviskLumaOnlyFractionCommand>(std::set<FixTemplateKey>{typeB}, 8)));
    EXPECT_EQ(m_stack.count(), 2);
}

} // namespace GraviskPropertyCommandsTestCases
