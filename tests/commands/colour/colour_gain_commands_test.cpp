/*
 * Checks the commands that set the red, green, blue and intensity gains, either for the whole
 * canvas or for chosen fixtures or groups. A command built from a value and a key changes the
 * global gains; one built with a scope number and a bit set changes the targets whose bits are
 * set, 2 standing for fixtures and 3 for groups. Only the named gain changes, and steps merge when
 * gain, targets and key agree and no other step lies between them.
 */
#include "colour_database.h"

#include <commands/colour/colour_gain_commands.h>

#include <memory>

namespace ColourGainCommandsTestCases {

FixTemplateKey const colourGainPanelKey(1, 1, 1);

class ColourGainCommandsTest : public ColourDatabaseTest
{
};

TEST_F(ColourGainCommandsTest, EachLeafChangesOnlyItsGain)
{
    struct Case {
        char const* text;
        std::function<std::unique_ptr<ArchiveCommand>()> make;
        // A pointer to the member the row should change, which lets one loop body check all four
        // gains.
        quint16 ColourGains::*member;
    };
    Case const cases[] = {
        {"Set Red Gain", [] { return std::make_unique<SetRedGainCommand>(quint16(32768), 1u); }, &ColourGains::red},
        {"Set Green Gain", [] { return std::make_unique<SetGreenGainCommand>(quint16(32768), 1u); },
            &ColourGains::green},
        {"Set Blue Gain", [] { return std::make_unique<SetBlueGainCommand>(quint16(32768), 1u); }, &ColourGains::blue},
        {"Set Intensity Gain", [] { return std::make_unique<SetIntensityGainCommand>(quint16(32768), 1u); },
            &ColourGains::intensity},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ArchiveCommand::execute(c.make()));
        EXPECT_EQ(m_stack.text(m_stack.count() - 1), QString::fromLatin1(c.text));
        // Starts from default gains with one member replaced. Comparing the whole struct also
        // catches a command that wrote a second gain.
        ColourGains expected;
        expected.*c.member = 32768;
        EXPECT_EQ(colour().globalColourGains, expected);
        m_stack.undo();
        EXPECT_EQ(colour().globalColourGains, ColourGains());
    }
}

// Five red values with one key make a single step. The green step shares key and targets but not
// the gain, so it stays apart, and the last red meets green on top of the stack, not the earlier
// red: three steps.
TEST_F(ColourGainCommandsTest, CommitsOfOneEditMergeAndOtherGainsNever)
{
    for (quint16 value : {100, 200, 300, 400, 500})
        ASSERT_TRUE(run(std::make_unique<SetRedGainCommand>(2u, bits({4, 6}), value, 3u)));
    EXPECT_EQ(m_stack.count(), 1);
    ASSERT_TRUE(run(std::make_unique<SetGreenGainCommand>(2u, bits({4, 6}), quint16(7), 3u)));
    ASSERT_TRUE(run(std::make_unique<SetRedGainCommand>(2u, bits({4, 6}), quint16(600), 3u)));
    EXPECT_EQ(m_stack.count(), 3);
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(colour().colourGains(fixtureTag(4)).red, 500);
    m_stack.undo();
    // One undo takes back all five merged values, from 500 straight to the full gain of 65535, for
    // both fixtures.
    EXPECT_EQ(colour().colourGains(fixtureTag(4)).red, 65535);
    EXPECT_EQ(colour().colourGains(fixtureTag(6)).red, 65535);
}

// Setting one gain on a fixture that inherits first copies the group's gains: green stays 1000,
// red becomes 5, and the group itself is not changed.
TEST_F(ColourGainCommandsTest, AFixtureInheritingItsGroupsGainsGetsItsOwn)
{
    unsigned int const type = addTemplate(makeTemplate(colourGainPanelKey));
    unsigned int const layer = addLayer();
    unsigned int const fixture = addFixture(type, layer);
    unsigned int const group = addGroup({fixture});
    ColourGains groupGains;
    groupGains.green = 1000;
    editColour([&](ColourPreset& c) { c.setColourGains(groupTag(group), groupGains); });
    ASSERT_EQ(colour().colourGainsScope(fixtureTag(fixture)), ColourPreset::GroupScope);

    ASSERT_TRUE(run(std::make_unique<SetRedGainCommand>(2u, bits({fixture}), quint16(5), 1u)));
    ColourGains expected = groupGains;
    expected.red = 5;
    EXPECT_EQ(colour().colourGainsScope(fixtureTag(fixture)), ColourPreset::FixtureScope);
    EXPECT_EQ(colour().colourGains(fixtureTag(fixture)), expected);
    EXPECT_EQ(colour().colourGains(groupTag(group)), groupGains);
    m_stack.undo();
    // Undo restores the values but not the inheritance: the fixture keeps gains of its own, equal
    // to the group's, so a later change to the group would no longer reach it.
    EXPECT_EQ(colour().colourGainsScope(fixtureTag(fixture)), ColourPreset::FixtureScope);
    EXPECT_EQ(colour().colourGains(fixtureTag(fixture)), groupGains);
}

// One command over several groups writes only intensity into each, so their blue values of 10 and
// 20 stay apart.
TEST_F(ColourGainCommandsTest, GroupsKeepSeparateGainsAndNoTargetIsStillAStep)
{
    ColourGains one;
    one.blue = 10;
    ColourGains two;
    two.blue = 20;
    editColour([&](ColourPreset& c) {
        c.setColourGains(groupTag(1), one);
        c.setColourGains(groupTag(2), two);
    });
    ASSERT_TRUE(run(std::make_unique<SetIntensityGainCommand>(3u, bits({1, 2}), quint16(9), 1u)));
    EXPECT_EQ(colour().colourGains(groupTag(1)).blue, 10);
    EXPECT_EQ(colour().colourGains(groupTag(2)).blue, 20);
    EXPECT_EQ(colour().colourGains(groupTag(2)).intensity, 9);
    EXPECT_EQ(colour().globalColourGains, ColourGains());
    // No bit is set, so no gain changes, yet the command is accepted and adds a step. Its key 2
    // differs from the key 1 before it, so the two do not merge.
    EXPECT_TRUE(run(std::make_unique<SetIntensityGainCommand>(3u, bitvector(4), quint16(9), 2u)));
    EXPECT_EQ(m_stack.count(), 2);
}

} // namespace ColourGainCommandsTestCases
