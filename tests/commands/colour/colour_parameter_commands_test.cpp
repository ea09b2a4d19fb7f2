/*
 * Drives the commands that write single colour parameters, either into the global set or into the
 * overrides of chosen groups, and compares the preset before and after. A constructor without a
 * target type and bit set addresses the global set; with type 3 it addresses groups, which need an
 * override beforehand, made here by overrideGroups(). Commands that take a trailing key merge with
 * the step before them when class, key and targets agree, so dragging a value can end as one undo
 * step. The tables of cases run the same checks over several command classes.
 */
#include "colour_database.h"

#include <commands/colour/colour_parameter_commands.h>
#include <commands/colour/set_colour_space_temperature_command.h>
#include <commands/colour/set_luminance_command.h>

#include <halcyte_objects/colour_processing/colour_temperature.h>

#include <memory>

namespace ColourParameterCommandsTestCases {

// Adds nothing to the base class; it gives these tests a suite name of their own.
class ColourParameterCommandsTest : public ColourDatabaseTest
{
};

TEST_F(ColourParameterCommandsTest, GammaSetsTheColourSpaceFlagAndUndoRestoresBoth)
{
    ColourParameters const before = colour().globalColourParameters;
    // The flag has to start as false, or finding it true after the gamma change would prove
    // nothing.
    ASSERT_FALSE(before.colourSpace.whiteFromTemperature);
    ASSERT_TRUE(run(std::make_unique<SetColourSpaceGammaCommand>(quint16(10240), 7u)));
    EXPECT_EQ(colour().globalColourParameters.colourSpace.gamma, 10240);
    EXPECT_TRUE(colour().globalColourParameters.colourSpace.whiteFromTemperature);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Gamma"));
    m_stack.undo();
    // Comparing the whole set shows that undo takes back the flag as well as the gamma value.
    EXPECT_EQ(colour().globalColourParameters, before);
    m_stack.redo();
    EXPECT_EQ(colour().globalColourParameters.colourSpace.gamma, 10240);
}

TEST_F(ColourParameterCommandsTest, TemperatureWritesTheWhitePointOfTheDaylightLocus)
{
    // The result packs x into the low 16 bits and y into the high 16 bits: 21573 * 65536 + 20498 =
    // 1413828626 unpacks to the two values expected below.
    quint32 const white = temperatureToChromaticity(6500);
    auto command = std::make_unique<SetColourSpaceTemperatureCommand>(quint16(6500), 1u);
    // A command for the global set keeps its record under the key 0xFFFFFFFF. The record is
    // complete after construction, so it can be read here, before the command is moved into run().
    ColourTemperatureRecord const record = command->values().at(0xFFFFFFFF);
    EXPECT_EQ(record.temperature, 6500);
    EXPECT_EQ(record.whiteX, 20498);
    EXPECT_EQ(record.whiteY, 21573);
    EXPECT_EQ(record.whiteX, white & 0xFFFF);
    EXPECT_EQ(record.whiteY, white >> 16);

    ColourParameters const before = colour().globalColourParameters;
    ASSERT_TRUE(run(std::move(command)));
    ColourSpace const& space = colour().globalColourParameters.colourSpace;
    EXPECT_EQ(space.temperature, 6500);
    EXPECT_EQ(space.whiteX, 20498);
    EXPECT_EQ(space.whiteY, 21573);
    EXPECT_TRUE(space.whiteFromTemperature);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Temperature"));
    m_stack.undo();
    EXPECT_EQ(colour().globalColourParameters, before);
}

// Each leaf writes its own member of the global set and of a group's
// override, under its own undo text.
TEST_F(ColourParameterCommandsTest, EachLeafWritesItsMemberUnderItsText)
{
    struct Case {
        char const* text;
        // Builds the command for the global set when given null, and for the groups in the bit set
        // otherwise.
        std::function<std::unique_ptr<ArchiveCommand>(bitvector const*)> make;
        // Tells whether a set holds the value that make() writes. It must be false for an
        // untouched set, since the loop also uses it to show that the other set was left alone.
        std::function<bool(ColourParameters const&)> changed;
    };
    // Each value differs from what the set starts with: overdrive and the brightness limit are
    // switched on, while the last three switches are turned off.
    Case const cases[] = {
        {"Set Overdrive Enabled",
            [](bitvector const* g) {
                // The overdrive and brightness limit commands take no merge key, unlike the ones
                // further down.
                return g ? std::make_unique<SetOverdriveEnabledCommand>(3u, *g, true)
                         : std::make_unique<SetOverdriveEnabledCommand>(true);
            },
            [](ColourParameters const& p) { return p.overdriveEnabled; }},
        {"Set Brightness Limit Enabled",
            [](bitvector const* g) {
                return g ? std::make_unique<SetBrightnessLimitEnabledCommand>(3u, *g, true)
                         : std::make_unique<SetBrightnessLimitEnabledCommand>(true);
            },
            [](ColourParameters const& p) { return p.brightnessLimitEnabled; }},
        {"Set Brightness Limit Value",
            [](bitvector const* g) {
                return g ? std::make_unique<SetBrightnessLimitValueCommand>(3u, *g, quint16(300))
                         : std::make_unique<SetBrightnessLimitValueCommand>(quint16(300));
            },
            [](ColourParameters const& p) { return p.brightnessLimit == 300; }},
        {"Set Vid Ovo Verod",
            [](bitvector const* g) {
                return g ? std::make_unique<SetLowEndBoostCommand>(3u, *g, quint16(12), 1u)
                         : std::make_unique<SetLowEndBoostCommand>(quint16(12), 1u);
            },
            [](ColourParameters const& p) { return p.lowEndBoost == 12; }},
        {"Set Nightveil Enabled",
            [](bitvector const* g) {
                return g ? std::make_unique<SetNightveilEnabledCommand>(3u, *g, false, 1u)
                         : std::make_unique<SetNightveilEnabledCommand>(false, 1u);
            },
            [](ColourParameters const& p) { return !p.nightveilEnabled; }},
        {"Set Extended Bit Depth Enabled",
            [](bitvector const* g) {
                return g ? std::make_unique<SetExtendedBitDepthEnabledCommand>(3u, *g, false, 1u)
                         : std::make_unique<SetExtendedBitDepthEnabledCommand>(false, 1u);
            },
            [](ColourParameters const& p) { return !p.extendedBitDepthEnabled; }},
        {"Set Solvenor Enabled",
            [](bitvector const* g) {
                return g ? std::make_unique<SetSolvenorEnabledCommand>(3u, *g, false, 1u)
                         : std::make_unique<SetSolvenorEnabledCommand>(false, 1u);
            },
            [](ColourParameters const& p) { return !p.solvenorEnabled; }},
        {"Set Luminance",
            [](bitvector const* g) {
                // Luminance is optional, and an empty optional compared with 800 gives false, so
                // an unset luminance counts as unchanged.
                return g ? std::make_unique<SetLuminanceCommand>(3u, *g, quint16(800), 1u)
                         : std::make_unique<SetLuminanceCommand>(quint16(800), 1u);
            },
            [](ColourParameters const& p) { return p.luminance == quint16(800); }},
    };
    // Without this override the group commands would find no target and be refused.
    overrideGroups({5});
    bitvector const group = bits({5});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ColourPreset const before = colour();
        ASSERT_TRUE(ArchiveCommand::execute(c.make(nullptr)));
        // The step undone earlier is deleted by the push, so the newest step is the last one on
        // the stack.
        EXPECT_EQ(m_stack.text(m_stack.count() - 1), QString::fromLatin1(c.text));
        EXPECT_TRUE(c.changed(colour().globalColourParameters));
        // A write to the global set must not reach group 5, which has its own values; the second
        // half checks the opposite direction.
        EXPECT_FALSE(c.changed(colour().colourParameters(groupTag(5))));
        m_stack.undo();
        // The whole preset is compared, so a step that also touched another member and failed to
        // restore it would show up here.
        EXPECT_TRUE(colour() == before);

        ASSERT_TRUE(ArchiveCommand::execute(c.make(&group)));
        EXPECT_TRUE(c.changed(colour().colourParameters(groupTag(5))));
        EXPECT_FALSE(c.changed(colour().globalColourParameters));
        m_stack.undo();
        EXPECT_TRUE(colour() == before);
    }
}

TEST_F(ColourParameterCommandsTest, CommitsOfOneKeyOnTheSameGroupsMerge)
{
    overrideGroups({1, 2, 3});
    ASSERT_TRUE(run(std::make_unique<SetLowEndBoostCommand>(3u, bits({1, 2, 3}), quint16(10), 4u)));
    ASSERT_TRUE(run(std::make_unique<SetLowEndBoostCommand>(3u, bits({1, 2, 3}), quint16(20), 4u)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(colour().colourParameters(groupTag(2)).lowEndBoost, 20);
    // Groups 1 and 2 are a subset of the earlier targets, not the same set, so the equal key is
    // not enough and a second step is made.
    ASSERT_TRUE(run(std::make_unique<SetLowEndBoostCommand>(3u, bits({1, 2}), quint16(30), 4u)));
    EXPECT_EQ(m_stack.count(), 2);
    m_stack.undo();
    EXPECT_EQ(colour().colourParameters(groupTag(1)).lowEndBoost, 20);
    // The merged step keeps the values from before its first command, so this undo goes from 20 to
    // 0 without stopping at 10.
    m_stack.undo();
    for (unsigned int id : {1u, 2u, 3u})
        EXPECT_EQ(colour().colourParameters(groupTag(id)).lowEndBoost, 0);
}

TEST_F(ColourParameterCommandsTest, MergingFollowsKeyTargetsAndClass)
{
    overrideGroups({1, 2});
    // Each case gives the command that follows a fixed first one, which has key 8, groups 1 and 2,
    // and the value false.
    struct Case {
        char const* name;
        std::function<std::unique_ptr<ArchiveCommand>()> second;
        bool merges;
    };
    Case const cases[] = {
        {"same key and groups",
            [] {
                return std::make_unique<SetSolvenorEnabledCommand>(3u, bits({1, 2}), true, 8u);
            },
            true},
        {"other key",
            [] {
                return std::make_unique<SetSolvenorEnabledCommand>(3u, bits({1, 2}), true, 9u);
            },
            false},
        {"other groups", [] { return std::make_unique<SetSolvenorEnabledCommand>(3u, bits({1}), true, 8u); }, false},
        {"global", [] { return std::make_unique<SetSolvenorEnabledCommand>(true, 8u); }, false},
        {"other class",
            [] {
                return std::make_unique<SetNightveilEnabledCommand>(3u, bits({1, 2}), true, 8u);
            },
            false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty stack leaves the first command nothing to merge with, so the count afterwards
        // is 1 for a merge and 2 otherwise.
        m_stack.clear();
        ASSERT_TRUE(run(std::make_unique<SetSolvenorEnabledCommand>(3u, bits({1, 2}), false, 8u)));
        ASSERT_TRUE(ArchiveCommand::execute(c.second()));
        EXPECT_EQ(m_stack.count(), c.merges ? 1 : 2);
    }
    m_stack.clear();
    // With no key there is no merging, even for the same class writing the same global member
    // twice in a row.
    ASSERT_TRUE(run(std::make_unique<SetOverdriveEnabledCommand>(true)));
    ASSERT_TRUE(run(std::make_unique<SetOverdriveEnabledCommand>(false)));
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(ColourParameterCommandsTest, TargetsAreCheckedBeforeAStep)
{
    overrideGroups({1});
    // Nightveil with no target still makes a step; luminance does not.
    EXPECT_TRUE(run(std::make_unique<SetNightveilEnabledCommand>(3u, bitvector(8), false, 1u)));
    EXPECT_FALSE(run(std::make_unique<SetLuminanceCommand>(3u, bitvector(8), quint16(5), 1u)));
    // Fixtures carry no colour parameters.
    EXPECT_FALSE(run(std::make_unique<SetOverdriveEnabledCommand>(2u, bits({1}), true)));
    // A group without an override is left out, so the global set is never
    // written through it; with none left the command is dropped.
    ColourParameters const global = colour().globalColourParameters;
    EXPECT_FALSE(run(std::make_unique<SetLowEndBoostCommand>(3u, bits({2, 3}), quint16(9), 1u)));
    std::unique_ptr<SetLowEndBoostCommand> mixed(new SetLowEndBoostCommand(3u, bits({1, 2}), quint16(9), 1u));
    // The stack owns the command once it is accepted, so this pointer stays usable after the move.
    // Had the command been refused, run() would have deleted it.
    SetLowEndBoostCommand* const command = mixed.get();
    ASSERT_TRUE(run(std::move(mixed)));
    // Group 2 has no override and is dropped from the values, which leaves the entry for group 1.
    EXPECT_EQ(command->values().size(), 1u);
    EXPECT_EQ(colour().colourParameters(groupTag(1)).lowEndBoost, 9);
    EXPECT_EQ(colour().globalColourParameters, global);
    // The two steps are the Nightveil one without targets and the mixed one; the refused commands
    // left nothing on the stack.
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(ColourParameterCommandsTest, AnEmptyLuminanceClearsItAndUndoRestoresIt)
{
    editColour([](ColourPreset& c) { c.globalColourParameters.luminance = quint16(1200); });
    // An empty optional is a value to write here, not a missing argument: the step is accepted and
    // removes the 1200.
    ASSERT_TRUE(run(std::make_unique<SetLuminanceCommand>(std::nullopt, 1u)));
    EXPECT_FALSE(colour().globalColourParameters.luminance.has_value());
    m_stack.undo();
    EXPECT_EQ(colour().globalColourParameters.luminance, quint16(1200));
}

} // namespace ColourParameterCommandsTestCases
