/*
 * Runs the commands for the colour correction and colour replace records of the edit preset
 * through the undo stack. Each test sets values with editColour, runs a command and then reads the
 * committed preset and the stack's text and count. Together they fix three rules: a command that
 * changes nothing adds no step, setting a value switches its record on, and a reset leaves that
 * switch alone. Steps merge only when they carry the same key.
 */
#include "colour_database.h"

#include <commands/colour/colour_correction_commands.h>
#include <commands/colour/colour_corrector_reset_commands.h>
#include <commands/colour/colour_replace_commands.h>

#include <QColor>

#include <memory>

namespace ColourCorrectorCommandsTestCases {

// Adds nothing to its base; it gives these tests a suite name of their own.
class ColourCorrectorCommandsTest : public ColourDatabaseTest
{
};

// A reset touches a single slot: Lime is index 3 of the colours and Black is index 1 of the
// offsets.
TEST_F(ColourCorrectorCommandsTest, ResettingOneColourZeroesOnlyIt)
{
    // Refused because Lime is still zero. The next two are refused because ColourCount and
    // ComponentCount lie one past the last valid index.
    EXPECT_FALSE(run(std::make_unique<ResetColourCorrectionColourCommand>(ColourCorrection::Lime)));
    EXPECT_FALSE(run(std::make_unique<ResetColourCorrectionColourCommand>(ColourCorrection::ColourCount)));
    EXPECT_FALSE(run(std::make_unique<ResetColourCorrectionRgbOffsetsCommand>(ColourCorrection::ComponentCount)));
    editColour([](ColourPreset& c) {
        c.colourCorrection.colours[3] = {5, 6, 7};
        // This slot and the offset below are bystanders: they hold values other than zero, so a
        // reset that reached too far would be seen.
        c.colourCorrection.colours[4] = {1, 1, 1};
        c.colourCorrection.offsets[1] = {2, 2, 2};
    });
    // A copy, not a reference, since colour() refers to the stored preset, which the commands go
    // on to change.
    ColourCorrection const before = colour().colourCorrection;
    ASSERT_TRUE(run(std::make_unique<ResetColourCorrectionColourCommand>(ColourCorrection::Lime)));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset Colour Correction"));
    ColourCorrection expected = before;
    expected.colours[3] = {};
    EXPECT_TRUE(colour().colourCorrection == expected);
    m_stack.undo();
    EXPECT_TRUE(colour().colourCorrection == before);

    ASSERT_TRUE(run(std::make_unique<ResetColourCorrectionRgbOffsetsCommand>(ColourCorrection::Black)));
    // Index 0 again: running a command after an undo drops the undone step, so this one takes its
    // place.
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset Correction RGB Offsets"));
    EXPECT_TRUE(colour().colourCorrection.offsets[1] == ColourCorrection::RgbOffset());
    EXPECT_TRUE(colour().colourCorrection.colours[4] == before.colours[4]);
}

// The enabled flag is neither reset nor counted as a difference from the defaults.
TEST_F(ColourCorrectorCommandsTest, WholeRecordResetsKeepTheFlag)
{
    editColour([](ColourPreset& c) {
        c.colourCorrection.enabled = true;
        c.colourReplace.enabled = true;
    });
    // Both records are switched on but otherwise at their defaults, so there is nothing to reset
    // and no step is added.
    EXPECT_FALSE(run(std::make_unique<ResetColourCorrectionCommand>()));
    EXPECT_FALSE(run(std::make_unique<SetColourReplaceResetCommand>()));
    editColour([](ColourPreset& c) {
        c.colourCorrection.colours[0] = {9, 9, 9};
        // These four values all differ from the defaults 200, 500, 100 and 1000 checked below, so
        // a field the reset missed would show.
        c.colourReplace.colourTolerance = 1;
        c.colourReplace.brightnessTolerance = 2;
        c.colourReplace.softness = 3;
        c.colourReplace.strength = 4;
    });
    ASSERT_TRUE(run(std::make_unique<ResetColourCorrectionCommand>()));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset 14-Way Colour Corrector To Default"));
    EXPECT_TRUE(colour().colourCorrection.enabled);
    EXPECT_TRUE(colour().colourCorrection.colours[0] == ColourCorrection::Hsb());

    ASSERT_TRUE(run(std::make_unique<SetColourReplaceResetCommand>()));
    EXPECT_EQ(m_stack.text(1), QStringLiteral("Reset Colour Replace To Default"));
    ColourReplace const& replace = colour().colourReplace;
    EXPECT_TRUE(replace.enabled);
    EXPECT_EQ(replace.colourTolerance, 200);
    EXPECT_EQ(replace.brightnessTolerance, 500);
    EXPECT_EQ(replace.softness, 100);
    EXPECT_EQ(replace.strength, 1000);
    // Steps come off newest first: this undo brings back the replace record with softness 3, the
    // next one the correction record with hue 9.
    m_stack.undo();
    EXPECT_EQ(colour().colourReplace.softness, 3);
    m_stack.undo();
    EXPECT_EQ(colour().colourCorrection.colours[0].hue, 9);
}

// Every value command but the enabled ones switches its record on; undo
// restores both value and flag.
TEST_F(ColourCorrectorCommandsTest, AValueEnablesItsRecord)
{
    // The case lambdas capture both arrays by reference, so the arrays have to outlive the table
    // and stay unchanged while it runs.
    std::array<ColourCorrection::Hsb, ColourCorrection::ColourCount> spectrum {};
    spectrum[2] = {1, 2, 3};
    std::array<ColourCorrection::RgbOffset, ColourCorrection::ComponentCount> offsets {};
    offsets[0] = {4, 5, 6};
    struct Case {
        char const* text;
        std::function<std::unique_ptr<ArchiveCommand>()> make;
        std::function<bool(ColourPreset const&)> changed;
        // Selects the record the row belongs to: true for colour correction, false for colour
        // replace.
        bool correction;
        // False for the two commands that set the enabled flag itself, where the flag is the value
        // and not a side effect.
        bool enables;
    };
    // Each value differs from the preset's starting value, because a command that repeats the
    // stored value is refused. That is why the hue row passes false while the other switches pass
    // true.
    Case const cases[] = {
        {"Set Colour Correction", [&] { return std::make_unique<SetColourCorrectionSpectrumCommand>(spectrum, 1u); },
            [&](ColourPreset const& c) { return c.colourCorrection.colours == spectrum; }, true, true},
        {"Set Colour Correction", [&] { return std::make_unique<SetColourCorrectionRgbCommand>(offsets, 1u); },
            [&](ColourPreset const& c) { return c.colourCorrection.offsets == offsets; }, true, true},
        {"Set Colour Correction Enabled", [] { return std::make_unique<SetColourCorrectionEnabledCommand>(true); },
            [](ColourPreset const& c) { return c.colourCorrection.enabled; }, true, false},
        {"Set Colour Replace Colour Tolerance",
            [] { return std::make_unique<SetColourReplaceColourToleranceCommand>(qint16(7), 1u); },
            [](ColourPreset const& c) { return c.colourReplace.colourTolerance == 7; }, false, true},
        {"Set Colour Replace Brightness Tolerance",
            [] { return std::make_unique<SetColourReplaceBrightnessCommand>(qint16(7), 1u); },
            [](ColourPreset const& c) { return c.colourReplace.brightnessTolerance == 7; }, false, true},
        {"Set Colour Replace Softness", [] { return std::make_unique<SetColourReplaceSoftnessCommand>(qint16(7), 1u); },
            [](ColourPreset const& c) { return c.colourReplace.softness == 7; }, false, true},
        {"Set Colour Replace Strength", [] { return std::make_unique<SetColourReplaceStrengthCommand>(qint16(7), 1u); },
            [](ColourPreset const& c) { return c.colourReplace.strength == 7; }, false, true},
        {"Set Colour Replace Mode", [] { return std::make_unique<SetColourReplaceModeCommand>(qint16(1)); },
            [](ColourPreset const& c) { return c.colourReplace.mode == ColourReplace::TransformToColour; }, false,
            true},
        {"Set Colour Replace Source Colour",
            [] { return std::make_unique<SetColourReplaceSourceCommand>(QColor(10, 20, 30), 1u); },
            [](ColourPreset const& c) { return c.colourReplace.sourceColour.green == 20; }, false, true},
        {"Set Colour Replace Target Colour",
            [] { return std::make_unique<SetColourReplaceTargetCommand>(QColor(10, 20, 30), 1u); },
            [](ColourPreset const& c) { return c.colourReplace.targetColour.blue == 30; }, false, true},
        {"Set Colour Replace Hue Enabled",
            [] { return std::make_unique<SetColourReplaceEnableHueChangeCommand>(false); },
            [](ColourPreset const& c) { return !c.colourReplace.changeHue; }, false, true},
        {"Set Colour Replace Saturation Enabled",
            [] { return std::make_unique<SetColourReplaceEnableSaturationChangeCommand>(true); },
            [](ColourPreset const& c) { return c.colourReplace.changeSaturation; }, false, true},
        {"Set Colour Replace Brightness Enabled",
            [] { return std::make_unique<SetColourReplaceEnableBrightnessChangeCommand>(true); },
            [](ColourPreset const& c) { return c.colourReplace.changeBrightness; }, false, true},
        {"Set Colour Replace View Matte", [] { return std::make_unique<SetColourReplaceViewMatteCommand>(true); },
            [](ColourPreset const& c) { return c.colourReplace.viewMatte; }, false, true},
        {"Set Colour Replace Enabled", [] { return std::make_unique<SetColourReplaceEnabledCommand>(true); },
            [](ColourPreset const& c) { return c.colourReplace.enabled; }, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // Copied by value so that the whole preset, flag included, can be compared after the undo.
        ColourPreset const before = colour();
        ASSERT_TRUE(ArchiveCommand::execute(c.make()));
        EXPECT_EQ(m_stack.text(m_stack.count() - 1), QString::fromLatin1(c.text));
        EXPECT_TRUE(c.changed(colour()));
        bool const enabled = c.correction ? colour().colourCorrection.enabled : colour().colourReplace.enabled;
        EXPECT_TRUE(enabled);
        // Both records start switched off, so an enabled command that reached the wrong record, or
        // both, would be caught here.
        if (!c.enables) {
            bool const other = c.correction ? colour().colourReplace.enabled : colour().colourCorrection.enabled;
            EXPECT_FALSE(other);
        }
        m_stack.undo();
        EXPECT_TRUE(colour() == before);
        // The same value again is no step, even though the record is off.
        if (c.enables) {
            // Redo brings the value back, then the direct edit switches only the record off. Value
            // and command now agree while the flag does not, and the command is still refused: the
            // value alone decides.
            m_stack.redo();
            editColour([&](ColourPreset& p) {
                (c.correction ? p.colourCorrection.enabled : p.colourReplace.enabled) = false;
            });
            // The count is compared as well as the result, since a refused command must leave no
            // entry on the stack.
            int const count = m_stack.count();
            EXPECT_FALSE(ArchiveCommand::execute(c.make()));
            EXPECT_EQ(m_stack.count(), count);
            // Takes the value off again so that it does not carry over into the next row.
            m_stack.undo();
        }
    }
}

// Tolerances 1 and 2 share key 3 and become one step; tolerance 3 with key 4 starts another. The
// mode commands take no key and each add a step, which makes four.
TEST_F(ColourCorrectorCommandsTest, MergingFollowsTheKeyAndModeNeverMerges)
{
    ASSERT_TRUE(run(std::make_unique<SetColourReplaceColourToleranceCommand>(qint16(1), 3u)));
    ASSERT_TRUE(run(std::make_unique<SetColourReplaceColourToleranceCommand>(qint16(2), 3u)));
    EXPECT_EQ(m_stack.count(), 1);
    ASSERT_TRUE(run(std::make_unique<SetColourReplaceColourToleranceCommand>(qint16(3), 4u)));
    EXPECT_EQ(m_stack.count(), 2);
    ASSERT_TRUE(run(std::make_unique<SetColourReplaceModeCommand>(qint16(1))));
    // Sets the mode back to 0. It is still a step of its own and does not cancel the one before
    // it.
    ASSERT_TRUE(run(std::make_unique<SetColourReplaceModeCommand>(qint16(0))));
    EXPECT_EQ(m_stack.count(), 4);
    m_stack.undo();
    m_stack.undo();
    m_stack.undo();
    // Three undos remove both mode steps and tolerance 3, which leaves 2, the last value of the
    // merged step.
    EXPECT_EQ(colour().colourReplace.colourTolerance, 2);
    m_stack.undo();
    // A merged step keeps the state from before its first command, so one undo skips the value 1,
    // returns to the default 200 and switches the record off again.
    EXPECT_EQ(colour().colourReplace.colourTolerance, 200);
    EXPECT_FALSE(colour().colourReplace.enabled);
}

} // namespace ColourCorrectorCommandsTestCases
