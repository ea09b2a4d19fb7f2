/*
 * Runs DeleteGroupsCommand on three groups of one fixture each and checks what dissolving a group
 * touches: the fixtures' stored positions and angles, position presets, marker overrides,
 * live-control slots and the tracker of controlled properties. A counting confirmation callback
 * shows whether and how often the command asks before it goes ahead. Archive state is compared by
 * snapshots around undo and redo, while the tracker is compared separately because it is not among
 * the snapshot's arrays.
 */
#include "group_commands_test.h"

#include <commands/groups/delete_groups_command.h>
#include <commands/hidden_marker_override_operation.h>
#include <commands/live_control_tracker.h>

#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/video/video_properties.h>

namespace DeleteGroupsCommandTestCases {

// Groups A {0}, B {1} and C {2}, each with its own placement.
class DeleteGroupsCommandTest : public GroupCommandsTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, since it adds the fixtures that the groups take. Their
        // positions keep their numbers and now count from the group's frame.
        GroupCommandsTest::SetUp();
        groupA = addGroup({0}, QPointF(100, 100), QPointF(5, 5));
        groupB = addGroup({1}, QPointF(200, 0), QPointF(10, 10));
        groupC = addGroup({2}, QPointF(0, 300), QPointF(0, 0));
    }
    void TearDown() override
    {
        // The tracker is reached through a global accessor, so bits set by one test would
        // otherwise still be there for the next.
        LiveControlTracker::get().clear();
        GroupCommandsTest::TearDown();
    }

    // A confirmation that counts its calls and gives `answer`.
    DeleteGroupsCommand::Confirm asking(bool answer)
    {
        return [this, answer] {
            ++asked;
            return answer;
        };
    }

    unsigned int groupA = 0;
    unsigned int groupB = 0;
    unsigned int groupC = 0;
    int asked = 0;
};

TEST_F(DeleteGroupsCommandTest, AsksOnceAtTheFirstGroupAPositionPresetPlaces)
{
    addPositionPreset(1, {groupB, groupC});
    struct Case {
        char const* name;
        bitvector groups;
        bool answer;
        int asks;
        bool accepted;
    };
    // With B and C placed by the preset, group A alone goes through even with the answer no,
    // because nobody is asked. Both placed groups together still cost one question. Unknown groups
    // are refused without asking, although the answer would have been yes.
    Case const cases[] = {
        {"no group placed by a preset", groupIds({groupA}), false, 0, true},
        {"the second and third placed, yes", groupIds({groupA, groupB, groupC}), true, 1, true},
        {"the second and third placed, no", groupIds({groupA, groupB, groupC}), false, 1, false},
        {"groups the project lacks", groupIds({150, 199}), true, 0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        auto const before = snapshot(groupArrays());
        std::unique_ptr<DeleteGroupsCommand> refused;
        EXPECT_EQ(run(std::make_unique<DeleteGroupsCommand>(c.groups, asking(c.answer)), &refused), c.accepted);
        EXPECT_EQ(asked, c.asks);
        if (c.accepted) {
            EXPECT_EQ(m_stack.count(), 1);
            EXPECT_NE(snapshot(groupArrays()), before);
            // The next case needs the groups back, and clear() drops the undone command so that a
            // refused case finds the stack empty.
            m_stack.undo();
            m_stack.clear();
        } else {
            ASSERT_TRUE(refused);
            // Neither a declined question nor unknown groups leave a message to show.
            EXPECT_FALSE(refused->errorMessage());
            EXPECT_EQ(m_stack.count(), 0);
        }
        EXPECT_EQ(snapshot(groupArrays()), before);
    }
}

TEST_F(DeleteGroupsCommandTest, UngroupUndoRedoUndoRestoresEverything)
{
    unsigned int const presetId = addPositionPreset(1, {groupB});
    edit([&] {
        // Group A has its own marker record, and a live-control slot.
        HiddenMarker::Operation::setOverrideEnabled(groupIds({groupA}), true);
        LiveControlProfileTemplate controls;
        for (int i = 0; i < 3; ++i) {
            LiveControlDef control;
            control.property = quint8(i + 1);
            controls.push_back(control);
        }
        Archive::ObjectPtr<LiveControlProfile> profile(Archive::getMod(Halcyte::liveControlProfileTag));
        *profile = controls;
        for (unsigned int slot = 0; slot < 3; ++slot) {
            unsigned int id = slot;
            // The values take the ids 0 to 2 to match the slots of the profile.
            Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id,
                               Archive::ObjectPtr<Archive::ObjectBase>(new LiveControlValue), Archive::CurrentDatabase);
        }
        // The assignment is held twice, in the profile and in each slot's control value, so
        // ungrouping has to clear both.
        profile->assignGroup({0, 2}, groupA);
        for (unsigned int slot : {0u, 2u})
            Archive::ObjectPtr<LiveControlValue>(Archive::getMod(Halcyte::CONTROL_ARRAY_ID, slot, Archive::CurrentDatabase))
                ->groupId = groupA;
    });
    // Bits 1 and 3 are the properties given above to slots 0 and 2, the two assigned to group A.
    bitvector controlled(31);
    controlled.set(1);
    controlled.set(3);
    LiveControlTracker::get().setControlled(groupA, controlled);
    auto const before = snapshot(groupArrays());
    ObjectEventRecorder events([&] { return bool(group(groupA)); });
    auto const videoGroupOverrides = [] {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().groupHiddenMarkerParameters.size();
    };
    // Makes sure the override reached the video properties; otherwise the count of 0 after
    // ungrouping would prove nothing.
    ASSERT_EQ(videoGroupOverrides(), 1u);

    auto command = std::make_unique<DeleteGroupsCommand>(groupIds({groupA, groupB}), asking(true));
    EXPECT_EQ(command->text(), QStringLiteral("Ungroup Fixtures"));
    ASSERT_TRUE(run(std::move(command)));
    EXPECT_EQ(asked, 1);
    auto const ungrouped = snapshot(groupArrays());
    EXPECT_FALSE(group(groupA));
    EXPECT_FALSE(group(groupB));
    EXPECT_TRUE(group(groupC));
    EXPECT_FALSE(isPlaced(groupA));
    EXPECT_EQ(fixture(0)->groupId(), Fixture::noGroup);
    // With no rotation the anchor cancels out and the group's offset is simply added: (10, 20) +
    // (100, 100) and (30, 40) + (200, 0).
    EXPECT_EQ(fixture(0)->position(), QPointF(110, 120));
    EXPECT_EQ(fixture(1)->position(), QPointF(230, 40));
    EXPECT_EQ(videoGroupOverrides(), 0u);
    // Slot 1 had no group to begin with, so all three slots now read the same.
    EXPECT_EQ(stored<LiveControlProfile>(Halcyte::liveControlProfileTag)->groupIds(),
              (std::vector<quint32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(stored<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, 2)->groupId, 0xFFFFFFFFu);
    EXPECT_TRUE(LiveControlTracker::get().getControlled(groupA).none());
    EXPECT_FALSE(stored<Preset>(Halcyte::PRESET_ARRAY_ID, presetId)) << "the preset held only group B";

    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);
    EXPECT_EQ(LiveControlTracker::get().getControlled(groupA), controlled);
    m_stack.redo();
    EXPECT_EQ(snapshot(groupArrays()), ungrouped);
    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);
    EXPECT_EQ(videoGroupOverrides(), 1u);

    // Removed before each redo, with the groups still there; nothing before
    // an undo.
    ASSERT_EQ(events.records.size(), 2u);
    for (auto const& record : events.records) {
        EXPECT_FALSE(record.created);
        EXPECT_EQ(record.arrayId, Halcyte::GROUP_ARRAY_ID);
        // Both groups are reported in one event, not in one event each.
        EXPECT_EQ(record.ids, groupIds({groupA, groupB}));
        EXPECT_TRUE(record.watchedExisted);
    }
}

TEST_F(DeleteGroupsCommandTest, ARotatedGroupsFixturesKeepTheirPlaceAndAngle)
{
    // 170 plus the group's 30 degrees makes 200, which passes the half turn and has to be stored
    // as -160.
    edit([&] { modFixture(0)->setRotation(170); });
    rotateGroup(groupA, 30);
    CanvasPlacement const shown = onCanvas(0);
    ASSERT_TRUE(run(std::make_unique<DeleteGroupsCommand>(groupA, asking(true))));
    // No position preset places group A here, so there is nothing to confirm.
    EXPECT_EQ(asked, 0);
    // The turn goes about (4.5, 4.5), the anchor less half a pixel, so fixture 0 ends near
    // (101.51, 120.67) and not at the plain sum (110, 120).
    expectNear(onCanvas(0), shown);
    EXPECT_NEAR(fixture(0)->rotation(), -160, 1e-9);

    m_stack.undo();
    EXPECT_EQ(fixture(0)->groupId(), groupA);
    // Compared with a tolerance because turning coordinates by 30 degrees involves rounding.
    EXPECT_NEAR(fixture(0)->position().x(), 10, 1e-9);
    EXPECT_NEAR(fixture(0)->position().y(), 20, 1e-9);
    EXPECT_NEAR(fixture(0)->rotation(), 170, 1e-9);
    EXPECT_EQ(placement(groupA).rotation, 30.0);
    expectNear(onCanvas(0), shown);
    m_stack.redo();
    expectNear(onCanvas(0), shown);
}

} // namespace DeleteGroupsCommandTestCases
