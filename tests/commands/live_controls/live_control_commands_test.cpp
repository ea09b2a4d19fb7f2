/*
 * Runs the live-control, IP-control and stacking commands through the undo stack and checks the
 * stored data after each run, undo and redo. A control's binding lives in three places: the
 * profile, the live value with the control's index as its id, and the tracker of driven
 * properties. Most tests therefore store a profile with known bindings, run a command, and compare
 * live values and tracker with the committed profile. Snapshots of both arrays show whether an
 * undo brought back everything, not just the fields the command is named for.
 */
#include "device_settings_database.h"

#include <commands/live_controls/set_ip_control_enabled_command.h>
#include <commands/live_controls/set_live_control_enabled_command.h>
#include <commands/live_controls/set_live_control_group_command.h>
#include <commands/live_controls/set_live_control_maximum_command.h>
#include <commands/live_controls/set_live_control_minimum_command.h>
#include <commands/live_controls/set_live_control_profile_command.h>
#include <commands/live_controls/set_live_control_profile_protocol_command.h>
#include <commands/live_controls/set_live_control_start_address_command.h>
#include <commands/live_controls/set_live_control_universe_command.h>
#include <commands/live_controls/set_live_control_video_input_command.h>
#include <commands/live_controls/set_stack_group_enabled_command.h>
#include <commands/live_controls/set_stack_id_command.h>
#include <commands/live_controls/set_stacking_mode_command.h>
#include <commands/live_controls/set_stacking_name_command.h>

#include <qt_printers.h>

#include <memory>
#include <string>
#include <vector>

namespace LiveControlCommandsTestCases {

using LiveControlCommandsTest = DeviceSettingsDatabaseTest;

constexpr unsigned int noGroup = LiveControlProfile::noGroup;
constexpr VideoInputKey dvi0{VideoInputType::Dvi, 0};
constexpr VideoInputKey hdmi1{VideoInputType::Hdmi, 1};

// Three group controls (gamma, hue, X offset) and an input control (hue).
std::vector<TestControl> const mixedControls = {
    {Controllable::Gamma},
    {Controllable::Hue},
    {Controllable::XOffset},
    {Controllable::Hue, Controllable::VideoInput},
};

// Builds equal global controls for tests where only the number and width of the controls matter. A
// size of 16 makes each control take two channels.
std::vector<TestControl> controlsOf(unsigned int count, quint8 size = 8)
{
    return std::vector<TestControl>(count, TestControl{Controllable::Brightness, Controllable::Global, size});
}

// The profile fields that a change of protocol may write together.
struct ProfileFields {
    quint32 protocol;
    quint16 universe;
    bool enabled;
};

ProfileFields fieldsOf(LiveControlProfile const& p)
{
    return {p.protocol, p.universe, p.enabled};
}

// Compares field by field, so that a failure names the field that differs.
void expectFields(ProfileFields const& actual, ProfileFields const& expected)
{
    EXPECT_EQ(actual.protocol, expected.protocol);
    EXPECT_EQ(actual.universe, expected.universe);
    EXPECT_EQ(actual.enabled, expected.enabled);
}

TEST_F(LiveControlCommandsTest, ProtocolSetsItsUniverseAndNoneSwitchesLiveControlOff)
{
    struct Case {
        char const* name;
        quint32 protocol;
        ProfileFields after;
    };
    // The profile starts at universe 7, so each case shows the universe being reset: to 1 for sACN
    // and to 0 for the others. Only NoProtocol also switches live control off.
    Case const cases[] = {
        {"sACN", LiveControlProfile::Sacn, {LiveControlProfile::Sacn, 1, true}},
        {"DMX", LiveControlProfile::Dmx, {LiveControlProfile::Dmx, 0, true}},
        {"Debug", LiveControlProfile::Debug, {LiveControlProfile::Debug, 0, true}},
        {"None", LiveControlProfile::NoProtocol, {LiveControlProfile::NoProtocol, 0, false}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // All three fields are set again on each pass, because the previous one ends with its
        // command redone. The group and input bindings give the live values and the tracker
        // something to lose if the command rebuilt them wrongly.
        storeProfile(mixedControls, [](LiveControlProfile& p) {
            p.protocol = LiveControlProfile::ArtNet;
            p.universe = 7;
            p.enabled = true;
            p.assignGroup({0}, 4);
            p.assignSourceKey({3}, dvi0);
        });
        ProfileFields const before = fieldsOf(*profile());
        // Covers the whole profile and all live values, so the undo is checked beyond the three
        // fields compared above.
        auto const arrays = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID});

        ASSERT_TRUE(run(std::make_unique<SetLiveControlProfileProtocolCommand>(c.protocol)));
        EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Control Protocol"));
        expectFields(fieldsOf(*profile()), c.after);
        expectValuesMatchProfile();
        expectTrackerMatchesProfile();

        m_stack.undo();
        expectFields(fieldsOf(*profile()), before);
        EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID}), arrays);
        expectTrackerMatchesProfile();

        m_stack.redo();
        expectFields(fieldsOf(*profile()), c.after);
        expectValuesMatchProfile();
        expectTrackerMatchesProfile();

        // The stored protocol again changes nothing.
        EXPECT_FALSE(run(std::make_unique<SetLiveControlProfileProtocolCommand>(c.protocol)));
        // Cleared before the next pass stores a new profile, as the recorded step belongs to the
        // old one.
        m_stack.clear();
    }
}

TEST_F(LiveControlCommandsTest, ProfileMovesTheStartAddressToFitAndResizesTheLiveValues)
{
    struct Case {
        char const* name;
        std::vector<TestControl> controls;
        quint16 start;
        quint16 startAfter;
    };
    std::vector<TestControl> wide = controlsOf(5, 16);
    std::vector<TestControl> twenty = controlsOf(15);
    twenty.insert(twenty.end(), wide.begin(), wide.end()); // 15 + 5 x 2 = 25 channels
    // A universe has 512 channels and start addresses count from 0, so the last start that fits is
    // 512 minus the footprint. For 20 channels that is 492: a start of 500 moves there, while 490
    // stays because it ends at channel 509. Ten 16-bit controls also need 20 channels, and the
    // mixed template needs 25, giving 487. 300 wide controls need 600, which fits nowhere, so the
    // start becomes 0.
    Case const cases[] = {
        {"footprint 20 at 500", controlsOf(20), 500, 492},
        {"footprint 20 at 490", controlsOf(20), 490, 490},
        {"16-bit controls take two channels", controlsOf(10, 16), 500, 492},
        {"mixed widths", twenty, 500, 487},
        {"wider than a universe", controlsOf(300, 16), 10, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        storeProfile(controlsOf(3), [&](LiveControlProfile& p) {
            p.startAddress = c.start;
            p.enabled = true;
            // A binding on the old profile, which must not carry over to the control of the same
            // index in the new one.
            p.assignGroup({1}, 2);
        });
        auto const before = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID});

        ASSERT_TRUE(run(std::make_unique<SetLiveControlProfileCommand>(makeProfileTemplate(c.controls))));
        EXPECT_EQ(profile()->startAddress, c.startAfter);
        EXPECT_EQ(profile()->count(), c.controls.size());
        // Replacing the template keeps live control switched on as long as the new one has
        // controls.
        EXPECT_TRUE(profile()->enabled);
        EXPECT_EQ(profile()->groupId(1), noGroup);
        expectValuesMatchProfile();
        auto const after = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID});

        m_stack.undo();
        // The profile had three controls before, so the undo must remove the live values of the
        // surplus controls as well as restore the old start address and binding.
        EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID}), before);
        expectTrackerMatchesProfile();
        m_stack.redo();
        // Redo has to add the removed ids again, up to 299 in the widest case, and arrive at the
        // same bytes as the first run.
        EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID}), after);
        expectValuesMatchProfile();
        expectTrackerMatchesProfile();
        m_stack.clear();
    }
}

TEST_F(LiveControlCommandsTest, TemplateWithoutControlsSwitchesLiveControlOffAndEmptiesTheValues)
{
    storeProfile(mixedControls, [](LiveControlProfile& p) {
        p.enabled = true;
        p.assignGroup({0, 1}, 5);
    });
    // Gamma and hue are the two properties driven for group 5. Checking this first gives the later
    // check for none its meaning, since an empty tracker would pass it anyway.
    ASSERT_EQ(LiveControlTracker::get().getControlled(5).count(), 2u);

    ASSERT_TRUE(run(std::make_unique<SetLiveControlProfileCommand>(LiveControlProfileTemplate())));
    EXPECT_FALSE(profile()->enabled);
    EXPECT_EQ(profile()->count(), 0u);
    EXPECT_TRUE(liveValues().empty());
    EXPECT_TRUE(LiveControlTracker::get().getControlled(5).none());

    // The undo must bring back the enabled flag, the bindings, the live values and the tracker
    // entries together, although the command left no controls behind.
    m_stack.undo();
    EXPECT_TRUE(profile()->enabled);
    EXPECT_EQ(profile()->groupId(1), 5u);
    expectValuesMatchProfile();
    EXPECT_EQ(LiveControlTracker::get().getControlled(5).count(), 2u);

    m_stack.redo();
    EXPECT_FALSE(profile()->enabled);
    EXPECT_TRUE(liveValues().empty());
}

TEST_F(LiveControlCommandsTest, GroupAssignmentFollowsInProfileValuesAndTracker)
{
    // Control 2 belongs to another group and isn't part of the command, so its binding must stay
    // as it is throughout.
    storeProfile(mixedControls, [](LiveControlProfile& p) { p.assignGroup({2}, 9); });
    auto const before = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID});

    ASSERT_TRUE(run(std::make_unique<SetLiveControlGroupCommand>(std::vector<unsigned int>{0, 1}, 3)));
    EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Control Group"));
    EXPECT_EQ(profile()->groupId(0), 3u);
    EXPECT_EQ(profile()->groupId(1), 3u);
    // The live value carries its own copy of the group id, which has to follow the profile.
    EXPECT_EQ(liveValues().at(1).groupId, 3u);
    expectValuesMatchProfile();
    expectTrackerMatchesProfile();

    m_stack.undo();
    EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID}), before);
    expectTrackerMatchesProfile();
    // Group 3 had no controls before the command, so its tracker entry must be empty again.
    EXPECT_TRUE(LiveControlTracker::get().getControlled(3).none());

    m_stack.redo();
    EXPECT_EQ(profile()->groupId(1), 3u);
    expectTrackerMatchesProfile();

    // Moving them on to another group clears them from the first.
    ASSERT_TRUE(run(std::make_unique<SetLiveControlGroupCommand>(std::vector<unsigned int>{0, 1}, 4)));
    expectTrackerMatchesProfile();
    EXPECT_TRUE(LiveControlTracker::get().getControlled(3).none());
    m_stack.undo();
    expectTrackerMatchesProfile();
    // Back in group 3 with both properties: the two assignments are separate steps. Had they
    // merged, this undo would have left the controls without a group.
    EXPECT_EQ(LiveControlTracker::get().getControlled(3).count(), 2u);
}

// Two controls per property, so that a second binding can overlap the first.
std::vector<TestControl> const overlappingControls = {
    {Controllable::Gamma},
    {Controllable::Hue},
    {Controllable::XOffset},
    {Controllable::Hue, Controllable::VideoInput},
    {Controllable::Gamma},
    {Controllable::Hue, Controllable::VideoInput},
};

// There are two kinds of refusal. A command with nothing to do or a bad index is refused without a
// message, whereas a property that is already driven for the same group or input gives an error
// text.
TEST_F(LiveControlCommandsTest, ControlIndexCommandsRefuseWhatTheyCannotDo)
{
    storeProfile(overlappingControls, [](LiveControlProfile& p) {
        p.assignGroup({0}, 3);
        p.assignGroup({2}, 6);
        p.assignSourceKey({3}, dvi0);
    });
    // The first index past the last control, here 6.
    unsigned int const beyond = unsigned(overlappingControls.size());
    struct Case {
        char const* name;
        std::function<ArchiveCommand*()> make;
        QString error;
    };
    // Some cases hinge on details. For {0, 1} the first control is already in group 3, which is
    // enough to refuse, though control 1 is unbound. For {1, beyond} one bad index refuses the
    // whole list. Index 256 + 2 would become the valid control 2 if it were cut to 8 bits. In the
    // overlaps, controls 4 and 5 want the gamma of group 3 and the hue of dvi0, which controls 0
    // and 3 already drive.
    Case const cases[] = {
        {"no controls", [] { return new SetLiveControlGroupCommand({}, 3); }, QString()},
        {"the first control's group", [] { return new SetLiveControlGroupCommand({0, 1}, 3); }, QString()},
        {"group index beyond the controls", [=] { return new SetLiveControlGroupCommand({1, beyond}, 7); },
         QString()},
        {"input index beyond the controls", [] { return new SetLiveControlVideoInputCommand({300}, hdmi1); },
         QString()},
        {"the first control's input", [] { return new SetLiveControlVideoInputCommand({3}, dvi0); }, QString()},
        {"minimum index beyond the controls", [=] { return new SetLiveControlMinimumCommand(beyond, 1); },
         QString()},
        {"maximum index beyond the controls", [] { return new SetLiveControlMaximumCommand(256 + 2, 1); },
         QString()},
        {"group overlap", [] { return new SetLiveControlGroupCommand({4}, 3); },
         QStringLiteral("Properties of the group are already assigned to a control.")},
        {"input overlap", [] { return new SetLiveControlVideoInputCommand({5}, dvi0); },
         QStringLiteral("Properties of the video input are already assigned to a control.")},
    };
    auto const before = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        smart_ptr<ArchiveCommand> owner(c.make());
        EXPECT_FALSE(ArchiveCommand::execute(owner));
        // The caller must still own the command after a refusal, because the error message is read
        // from it next.
        ASSERT_TRUE(owner);
        // No message is compared as an empty string, so the silent cases need no branch of their
        // own.
        EXPECT_EQ(owner->errorMessage().value_or(QString()), c.error);
    }
    EXPECT_EQ(m_stack.count(), 0);
    // Compared once after all cases: none of the refused commands may have written part of its
    // change.
    EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID}), before);

    // Unbinding is never an overlap, whatever else is driven.
    EXPECT_TRUE(run(std::make_unique<SetLiveControlGroupCommand>(std::vector<unsigned int>{0}, noGroup)));
    EXPECT_TRUE(run(std::make_unique<SetLiveControlVideoInputCommand>(std::vector<unsigned int>{3},
                                                                      LiveControlProfile::noSourceKey)));
    expectTrackerMatchesProfile();
    // With gamma of group 3 free, the second gamma control may take it.
    EXPECT_TRUE(run(std::make_unique<SetLiveControlGroupCommand>(std::vector<unsigned int>{4}, 3)));
    expectTrackerMatchesProfile();
}

TEST_F(LiveControlCommandsTest, VideoInputAssignmentFollowsInProfileValuesAndTracker)
{
    // Only control 3 is bound. Control 5 also drives hue but has no input, so it can't overlap
    // with the new binding.
    storeProfile(overlappingControls, [](LiveControlProfile& p) { p.assignSourceKey({3}, dvi0); });
    auto const before = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID});

    ASSERT_TRUE(run(std::make_unique<SetLiveControlVideoInputCommand>(std::vector<unsigned int>{3}, hdmi1)));
    EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Control Video Input"));
    EXPECT_EQ(profile()->sourceKey(3), hdmi1);
    EXPECT_EQ(liveValues().at(3).sourceKey, hdmi1);
    expectValuesMatchProfile();
    expectTrackerMatchesProfile();
    // Moving to another input must also release the old one in the tracker, or hue of dvi0 would
    // still appear to be driven.
    EXPECT_TRUE(LiveControlTracker::get().getControlled(dvi0).none());

    m_stack.undo();
    EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID}), before);
    expectTrackerMatchesProfile();
    EXPECT_TRUE(LiveControlTracker::get().getControlled(hdmi1).none());

    m_stack.redo();
    EXPECT_EQ(liveValues().at(3).sourceKey, hdmi1);
    expectTrackerMatchesProfile();
}

TEST_F(LiveControlCommandsTest, LimitsEditTheControlOfAWideIndex)
{
    // 400 controls, so that indices above 255 are valid.
    storeProfile(controlsOf(400));
    struct Case {
        char const* name;
        std::function<ArchiveCommand*()> make;
        // Reads the limit from the committed profile on every call, so one function serves before
        // and after run, undo and redo.
        std::function<qint16(unsigned int)> limit;
        QString title;
    };
    Case const cases[] = {
        {"minimum", [] { return new SetLiveControlMinimumCommand(300, -5); },
         [](unsigned int i) { return profile()->minimum(i); }, QStringLiteral("Set Control Minimum")},
        {"maximum", [] { return new SetLiveControlMaximumCommand(300, 77); },
         [](unsigned int i) { return profile()->maximum(i); }, QStringLiteral("Set Control Maximum")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        qint16 const old = c.limit(300);
        // 300 % 256 is 44, the control that would be edited if the index were cut to 8 bits. Its
        // limit must not change.
        qint16 const other = c.limit(300 % 256);
        ASSERT_TRUE(run(std::unique_ptr<ArchiveCommand>(c.make())));
        // The stack isn't cleared between the cases, so the newest command is the last one, not
        // number 0.
        EXPECT_EQ(m_stack.command(m_stack.count() - 1)->text(), c.title);
        qint16 const set = c.limit(300);
        EXPECT_NE(set, old);
        EXPECT_EQ(c.limit(300 % 256), other);
        m_stack.undo();
        EXPECT_EQ(c.limit(300), old);
        m_stack.redo();
        EXPECT_EQ(c.limit(300), set);
    }
}

TEST_F(LiveControlCommandsTest, ValueCommandsSwapTheirFieldAndRefuseTheStoredValue)
{
    struct Case {
        char const* name;
        std::function<ArchiveCommand*(bool same)> make;
        std::function<QByteArray()> stored;
        QString title;
    };
    // Returns a function that takes a new snapshot on each call and picks out the tagged object.
    // The tag is captured by value because the function is stored in the table and outlives this
    // call.
    auto const bytes = [](Archive::ObjectTag const& tag) {
        return [tag] { return snapshot({tag.getArrayId()}).at({tag.getArrayId(), tag.getObjId()}); };
    };
    // The same values are those of the fixture's fresh objects: numbers at 0, switches off,
    // stacking disabled and an empty name.
    Case const cases[] = {
        {"universe", [](bool same) { return new SetLiveControlUniverseCommand(same ? 0 : 12); },
         bytes(Halcyte::liveControlProfileTag), QStringLiteral("Set Control Universe")},
        {"start address", [](bool same) { return new SetLiveControlStartAddressCommand(same ? 0 : 100); },
         bytes(Halcyte::liveControlProfileTag), QStringLiteral("Set Control Start Address")},
        {"live control enabled", [](bool same) { return new SetLiveControlEnabledCommand(!same); },
         bytes(Halcyte::liveControlProfileTag), QStringLiteral("Set Controls Enabled")},
        {"IP control enabled", [](bool same) { return new SetIpControlEnabledCommand(!same); },
         bytes(Halcyte::ipControlProfileTag), QStringLiteral("Set IP Controls Enabled")},
        {"stacking mode",
         [](bool same) { return new SetStackingModeCommand(same ? StackingMode::Disabled : StackingMode::Member); },
         bytes(Halcyte::stackingPropertiesTag), QStringLiteral("Set Stacking Mode")},
        {"stack id", [](bool same) { return new SetStackIdCommand(same ? 0 : 4); },
         bytes(Halcyte::stackingPropertiesTag), QStringLiteral("Set Stacking ID")},
        {"stacking name",
         [](bool same) { return new SetStackingNameCommand(same ? QString() : QStringLiteral("Main wall")); },
         bytes(Halcyte::stackingPropertiesTag), QStringLiteral("Set Stacking Name")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const before = c.stored();
        smart_ptr<ArchiveCommand> same(c.make(true));
        EXPECT_EQ(same->text(), c.title);
        EXPECT_FALSE(ArchiveCommand::execute(same));
        // A value that is already stored is refused silently, not reported as an error.
        EXPECT_FALSE(same->errorMessage());

        ASSERT_TRUE(run(std::unique_ptr<ArchiveCommand>(c.make(false))));
        QByteArray const after = c.stored();
        EXPECT_NE(after, before);
        m_stack.undo();
        EXPECT_EQ(c.stored(), before);
        m_stack.redo();
        EXPECT_EQ(c.stored(), after);
        // Several cases share the profile or the stacking properties. Each one has to leave the
        // defaults behind, or the same value of the next would no longer be the stored one.
        m_stack.undo();
        m_stack.clear();
    }
}

TEST_F(LiveControlCommandsTest, UniverseAndStartAddressEditsMergeIntoOneStep)
{
    ASSERT_TRUE(run(std::make_unique<SetLiveControlUniverseCommand>(3)));
    // Joins the previous universe edit, so the step leads from 0 to 9 and undo skips the 3.
    ASSERT_TRUE(run(std::make_unique<SetLiveControlUniverseCommand>(9)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(profile()->universe, 9);
    // An edit of another field starts a new step, even though it changes the same object. The two
    // start address edits then merge with each other, giving two steps in all.
    ASSERT_TRUE(run(std::make_unique<SetLiveControlStartAddressCommand>(10)));
    ASSERT_TRUE(run(std::make_unique<SetLiveControlStartAddressCommand>(20)));
    EXPECT_EQ(m_stack.count(), 2);

    // Takes back only the start address, from 20 straight to 0, and leaves the universe at 9.
    m_stack.undo();
    EXPECT_EQ(profile()->startAddress, 0);
    EXPECT_EQ(profile()->universe, 9);
    m_stack.undo();
    EXPECT_EQ(profile()->universe, 0);
    m_stack.redo();
    EXPECT_EQ(profile()->universe, 9);
}

TEST_F(LiveControlCommandsTest, StackGroupsChangeOnlyOnTheLeader)
{
    struct Case {
        char const* name;
        StackingMode mode;
        bool accepted;
    };
    Case const cases[] = {
        {"disabled", StackingMode::Disabled, false},
        {"member", StackingMode::Member, false},
        {"leader", StackingMode::Leader, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the mode and the groups directly, so each case starts with only Freeze enabled,
        // whatever the one before did.
        change<StackingProperties>(Halcyte::stackingPropertiesTag, [&](StackingProperties& s) {
            s.stackingMode = c.mode;
            s.enabledGroups = {StackGroup::Freeze};
        });
        EXPECT_EQ(run(std::make_unique<SetStackGroupEnabledCommand>(StackGroup::Curves, true)), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(stored<StackingProperties>(Halcyte::stackingPropertiesTag)->enabledGroups,
                      std::set<StackGroup>{StackGroup::Freeze});
            continue;
        }
        // The refused cases before it left nothing on the stack, so the leader's command is number
        // 0.
        EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Stack Group Enabled"));
        // Reads the committed set anew on each call and returns a copy, which stays valid after
        // the object pointer is gone.
        auto const groups = [] { return stored<StackingProperties>(Halcyte::stackingPropertiesTag)->enabledGroups; };
        EXPECT_EQ(groups(), (std::set<StackGroup>{StackGroup::Freeze, StackGroup::Curves}));
        m_stack.undo();
        EXPECT_EQ(groups(), std::set<StackGroup>{StackGroup::Freeze});
        m_stack.redo();
        EXPECT_EQ(groups(), (std::set<StackGroup>{StackGroup::Freeze, StackGroup::Curves}));
        // Already on, or switching off what is off: nothing to do.
        EXPECT_FALSE(run(std::make_unique<SetStackGroupEnabledCommand>(StackGroup::Curves, true)));
        EXPECT_FALSE(run(std::make_unique<SetStackGroupEnabledCommand>(StackGroup::Blackout, false)));
        // Switching one group off must leave the others alone, so Curves remains.
        EXPECT_TRUE(run(std::make_unique<SetStackGroupEnabledCommand>(StackGroup::Freeze, false)));
        EXPECT_EQ(groups(), std::set<StackGroup>{StackGroup::Curves});
    }
}

} // namespace LiveControlCommandsTestCases
