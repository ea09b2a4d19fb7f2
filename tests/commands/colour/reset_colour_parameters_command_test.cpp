/*
 * Checks which parts of the preset a reset to the defaults touches for the global set, for groups
 * and for fixtures. The global form covers gains and parameters, the group form only overrides
 * that differ from the defaults, and the fixture form only the fixture's own gains. SetUp() makes
 * the global parameters equal to the defaults, so a test first has to change something before a
 * reset is accepted. Undo is then expected to bring the changed values back.
 */
#include "colour_database.h"

#include <commands/colour/reset_colour_parameters_command.h>

#include <memory>

namespace ResetColourParametersCommandTestCases {

FixTemplateKey const resetColourPanelKey(1, 1, 1);

class ResetColourParametersCommandTest : public ColourDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class has to set up the database before editColour() can write to it.
        ColourDatabaseTest::SetUp();
        editColour(
            [](ColourPreset& c) { c.globalColourParameters = ResetColourParametersCommand::defaultParameters(); });
    }
};

TEST_F(ResetColourParametersCommandTest, AGlobalResetRestoresGainsAndColourSpace)
{
    // Nothing differs from the defaults yet, so no step is made.
    EXPECT_FALSE(run(std::make_unique<ResetColourParametersCommand>()));
    // One differing gain is enough for a step, although the parameters already have their default
    // values.
    editColour([](ColourPreset& c) { c.globalColourGains.blue = 100; });
    ASSERT_TRUE(run(std::make_unique<ResetColourParametersCommand>()));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset Colour Parameters To Default"));
    EXPECT_EQ(colour().globalColourGains, ColourGains());
    m_stack.undo();
    EXPECT_EQ(colour().globalColourGains.blue, 100);
    EXPECT_EQ(colour().globalColourParameters, ResetColourParametersCommand::defaultParameters());

    editColour([](ColourPreset& c) { c.globalColourParameters.colourSpace = sRGBColourSpace(); });
    ASSERT_TRUE(run(std::make_unique<ResetColourParametersCommand>()));
    // The default colour space is Rec709, so an sRGB one counts as changed and is replaced whole,
    // temperature and gamma included.
    EXPECT_EQ(colour().globalColourParameters.colourSpace, Rec709ColourSpace());
    EXPECT_EQ(colour().globalColourParameters.colourSpace.temperature, 6504);
    EXPECT_EQ(colour().globalColourParameters.colourSpace.gamma, 9625);
    m_stack.undo();
    EXPECT_EQ(colour().globalColourParameters.colourSpace, sRGBColourSpace());
}

TEST_F(ResetColourParametersCommandTest, OnlyOwnEntriesThatDifferAreReset)
{
    ColourParameters changed = ResetColourParametersCommand::defaultParameters();
    changed.lowEndBoost = 3;
    // The three groups cover the three cases: 1 differs from the defaults, 2 has an override equal
    // to them, and 3 has no override.
    overrideGroups({1}, changed);
    overrideGroups({2}, ResetColourParametersCommand::defaultParameters());
    // Group 3 has no override: the differing global set is not its own.
    editColour([](ColourPreset& c) { c.globalColourParameters.lowEndBoost = 8; });

    std::unique_ptr<ResetColourParametersCommand> command(new ResetColourParametersCommand(3u, bits({1, 2, 3})));
    ResetColourParametersCommand* const reset = command.get();
    ASSERT_TRUE(run(std::move(command)));
    // The command has cut its targets from 1, 2 and 3 down to the one group it resets. The pointer
    // is still valid because the stack now owns the command.
    EXPECT_EQ(reset->targets(), bits({1}));
    EXPECT_EQ(colour().colourParameters(groupTag(1)), ResetColourParametersCommand::defaultParameters());
    EXPECT_EQ(colour().globalColourParameters.lowEndBoost, 8);
    m_stack.undo();
    EXPECT_EQ(colour().colourParameters(groupTag(1)), changed);
    EXPECT_FALSE(run(std::make_unique<ResetColourParametersCommand>(3u, bits({2, 3}))));
}

TEST_F(ResetColourParametersCommandTest, AFixtureGetsOnlyItsGainsReset)
{
    unsigned int const type = addTemplate(makeTemplate(resetColourPanelKey));
    unsigned int const fixture = addFixture(type, addLayer());
    unsigned int const other = addFixture(type, addLayer());
    ColourGains own;
    own.green = 12;
    editColour([&](ColourPreset& c) {
        c.setColourGains(fixtureTag(fixture), own);
        c.globalColourGains.red = 5;
    });
    // Only the first fixture has gains of its own; the other merely inherits red 5, which is no
    // reason to give it an entry.
    ASSERT_TRUE(run(std::make_unique<ResetColourParametersCommand>(2u, bits({fixture, other}))));
    // The entry stays and holds default gains. The fixture therefore does not fall back to the
    // global red 5.
    EXPECT_EQ(colour().fixtureColourGains().at(fixture), ColourGains());
    EXPECT_EQ(colour().fixtureColourGains().count(other), 0u);
    EXPECT_EQ(colour().globalColourGains.red, 5);
    EXPECT_TRUE(colour().groupColourParameters().empty());
    m_stack.undo();
    EXPECT_EQ(colour().fixtureColourGains().at(fixture), own);
    m_stack.redo();
    EXPECT_EQ(colour().fixtureColourGains().at(fixture), ColourGains());
}

} // namespace ResetColourParametersCommandTestCases
