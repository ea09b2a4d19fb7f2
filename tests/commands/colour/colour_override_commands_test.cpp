/*
 * Switches colour parameters and gains between inherited values and a group's or fixture's own,
 * and checks the preset and the slot tracker side by side. A parameter override takes one of 64
 * slots that stored presets also use, so the switch has to count, share and release slots together
 * with the preset entry. useSlots() fills the tracker beforehand to bring a test near or up to
 * that limit. Gain overrides need no slot, and their test checks that the count stays at 0.
 */
#include "colour_database.h"

#include <commands/colour/colour_parameter_commands.h>
#include <commands/colour/set_colour_gains_overridden_command.h>
#include <commands/colour/set_colour_overridden_command.h>

#include <halcyte_objects/usage/group_usage_tracker.h>

#include <memory>

namespace ColourOverrideCommandsTestCases {

FixTemplateKey const colourOverridePanelKey(1, 1, 1);

class ColourOverrideCommandsTest : public ColourDatabaseTest
{
protected:
    static Archive::ConstObjectPtr<GroupUsageTracker> usage()
    {
        return stored<GroupUsageTracker>(Halcyte::groupUsageTag);
    }

    // Each group takes a slot used `count` times, as stored presets would.
    void useSlots(unsigned int first, unsigned int last, quint16 count = 1)
    {
        // The range includes both ends, so 100 to 161 gives 62 groups. The usage is counted on the
        // slot that takeGraviskGroupId() returns, not on the group id.
        edit([&] {
            Archive::ObjectPtr<GroupUsageTracker> tracker(Archive::getMod(Halcyte::groupUsageTag));
            for (unsigned int id = first; id <= last; ++id) {
                quint32 const slot = tracker->takeGraviskGroupId(id);
                for (quint16 i = 0; i < count; ++i)
                    tracker->incrementGraviskGroupUsage(slot);
            }
        });
    }
};

TEST_F(ColourOverrideCommandsTest, SwitchingOnIsRefusedWithoutEnoughFreeSlots)
{
    useSlots(100, 161);
    ASSERT_EQ(usage()->groupColourOverrideCount(), 62u);
    std::unique_ptr<SetColourOverriddenCommand> refused;
    // With 62 of 64 slots taken, three groups would need 65. The refused command is handed back
    // through the second argument, because its message can be read only while the command still
    // exists.
    EXPECT_FALSE(run(std::make_unique<SetColourOverriddenCommand>(3u, bits({1, 2, 3}), true), &refused));
    ASSERT_TRUE(refused && refused->errorMessage());
    EXPECT_EQ(*refused->errorMessage(),
        QStringLiteral("There is insufficient capacity to override the colour of 3 "
                       "groups.\nYou can only override 2 more."));
    // A refusal is all or nothing: two of the three groups would have fitted, yet none is written.
    EXPECT_TRUE(colour().groupColourParameters().empty());

    // Two groups fill the tracker to exactly 64, which is still accepted.
    ASSERT_TRUE(run(std::make_unique<SetColourOverriddenCommand>(3u, bits({1, 2}), true)));
    EXPECT_EQ(usage()->groupColourOverrideCount(), 64u);
    EXPECT_EQ(colour().groupColourParameters().size(), 2u);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Overridden"));
    // Undo must give the slots back as well as remove the entries, or the count would stay at 64.
    m_stack.undo();
    EXPECT_EQ(usage()->groupColourOverrideCount(), 62u);
    EXPECT_TRUE(colour().groupColourParameters().empty());
}

TEST_F(ColourOverrideCommandsTest, APresetHeldSlotIsSharedAndKept)
{
    // Ids 0 to 63 take all 64 slots, so the switch below can succeed only by sharing the slot that
    // group 5 already has.
    useSlots(0, 63);
    // Group 5 already holds a slot through a preset: no new slot is needed.
    ASSERT_TRUE(run(std::make_unique<SetColourOverriddenCommand>(3u, bits({5}), true)));
    EXPECT_EQ(usage()->groupColourOverrideUsageCount(5), 2u);
    ASSERT_TRUE(run(std::make_unique<SetColourOverriddenCommand>(3u, bits({5}), false)));
    // The usage goes from 1 to 2 on switching on and back to 1 on switching off. The count left by
    // the preset keeps group 5 mapped to its slot, although its scope is the canvas again.
    EXPECT_EQ(usage()->groupColourOverrideUsageCount(5), 1u);
    EXPECT_NE(usage()->mapToGraviskGroupId(5), GroupUsageTracker::noSlot);
    EXPECT_EQ(colour().colourScope(groupTag(5)), ColourPreset::CanvasScope);
    // Already in the requested state: no step, no message.
    std::unique_ptr<SetColourOverriddenCommand> refused;
    EXPECT_FALSE(run(std::make_unique<SetColourOverriddenCommand>(3u, bits({5}), false), &refused));
    EXPECT_FALSE(refused->errorMessage());
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(ColourOverrideCommandsTest, UndoOfSwitchAndEditThenRedoReplaysBoth)
{
    editColour([](ColourPreset& c) { c.globalColourParameters.lowEndBoost = 4; });
    ASSERT_TRUE(run(std::make_unique<SetColourOverriddenCommand>(3u, bits({7}), true)));
    // A new override starts as a copy of the global values, so the group shows 4 before it is
    // edited.
    EXPECT_EQ(colour().colourParameters(groupTag(7)).lowEndBoost, 4);
    ASSERT_TRUE(run(std::make_unique<SetLowEndBoostCommand>(3u, bits({7}), quint16(40), 1u)));
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(colour().colourScope(groupTag(7)), ColourPreset::CanvasScope);
    EXPECT_EQ(usage()->groupColourOverrideCount(), 0u);
    // Redo runs in the order of the first run: the switch brings the override back with the copied
    // 4, and only then does the edit have an entry in which to write 40.
    m_stack.redo();
    EXPECT_EQ(colour().colourParameters(groupTag(7)).lowEndBoost, 4);
    m_stack.redo();
    EXPECT_EQ(colour().colourParameters(groupTag(7)).lowEndBoost, 40);
    EXPECT_EQ(colour().globalColourParameters.lowEndBoost, 4);
}

TEST_F(ColourOverrideCommandsTest, GainOverridesCopyTheInheritedGains)
{
    unsigned int const type = addTemplate(makeTemplate(colourOverridePanelKey));
    unsigned int const fixture = addFixture(type, addLayer());
    unsigned int const group = addGroup({fixture});
    ColourGains groupGains;
    groupGains.red = 77;
    // The fixture has no gains of its own, so it takes red 77 from its group.
    editColour([&](ColourPreset& c) { c.setColourGains(groupTag(group), groupGains); });

    // Target type 2 addresses fixtures and 3 groups; type 4 is refused for gains.
    EXPECT_FALSE(run(std::make_unique<SetColourGainsOverriddenCommand>(4u, bits({fixture}), true)));
    ASSERT_TRUE(run(std::make_unique<SetColourGainsOverriddenCommand>(2u, bits({fixture}), true)));
    EXPECT_EQ(colour().colourGainsScope(fixtureTag(fixture)), ColourPreset::FixtureScope);
    // The copy comes from the group, the nearest scope with gains, and not from the global gains.
    EXPECT_EQ(colour().fixtureColourGains().at(fixture), groupGains);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Gains Overridden"));
    EXPECT_EQ(usage()->groupColourOverrideCount(), 0u);

    ASSERT_TRUE(run(std::make_unique<SetColourGainsOverriddenCommand>(3u, bits({group}), false)));
    EXPECT_TRUE(colour().groupColourGains().empty());
    // Switching off discards the group's entry, so the step has to keep the old gains for undo to
    // put red 77 back.
    m_stack.undo();
    EXPECT_EQ(colour().groupColourGains().at(group), groupGains);
    m_stack.undo();
    EXPECT_TRUE(colour().fixtureColourGains().empty());
}

} // namespace ColourOverrideCommandsTestCases
