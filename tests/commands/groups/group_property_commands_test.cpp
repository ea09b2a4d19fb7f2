/*
 * Runs the commands that change a group's name, colour, lock, offset, rotation or anchor against a
 * small project and checks what they store. The fixture sets up three groups, and its helper runs
 * a command, undoes it and redoes it, comparing snapshots of the group arrays along the way. Three
 * of the tests list their cases as factories in a table, so a command is built only when its case
 * runs. The merge test bypasses the helper because it needs two commands on the stack at once.
 * Cases put the project back as they found it, which lets one set-up serve a whole table.
 */
#include "group_commands_test.h"

#include <commands/groups/offset_group_rotation_command.h>
#include <commands/groups/set_group_anchor_pos_command.h>
#include <commands/groups/set_group_colour_command.h>
#include <commands/groups/set_group_locked_command.h>
#include <commands/groups/set_group_name_command.h>
#include <commands/groups/set_group_offset_command.h>
#include <commands/groups/set_group_rotation_command.h>

#include <functional>

namespace GroupPropertyCommandsTestCases {

// Groups A {0} at (100, 100), named "Wall", and B {1} at (200, 50), with
// different rotations and colours; C {2} is a third group for other sets.
class GroupPropertyCommandsTest : public GroupCommandsTest
{
protected:
    void SetUp() override
    {
        GroupCommandsTest::SetUp();
        groupA = addGroup({0}, QPointF(100, 100), QPointF(10, 10));
        groupB = addGroup({1}, QPointF(200, 50), QPointF(4, 4));
        groupC = addGroup({2}, QPointF(0, 0));
        // The angles suit the 30 degree step tested below: 170 goes past 180 and has to wrap,
        // while -20 stays in range.
        rotateGroup(groupA, 170);
        rotateGroup(groupB, -20);
        // The name and the colour give later tests something to repeat: renaming A to "Wall" or
        // recolouring B to red asks for what is already stored.
        edit([&] {
            Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, groupA, Archive::CurrentDatabase))
                ->setName(QStringLiteral("Wall"));
            Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, groupB, Archive::CurrentDatabase))
                ->setColour(Qt::red);
        });
    }

    // Runs the command, then undo and redo, comparing the whole project
    // after each step; returns whether it was accepted.
    bool doUndoRedo(std::unique_ptr<ArchiveCommand> command, std::function<void()> const& checkDone)
    {
        auto const before = snapshot(groupArrays());
        if (!run(std::move(command))) {
            // A refused command must leave the arrays as they were. checkDone is not called on
            // this path, so tests of refusals can pass an empty one.
            EXPECT_EQ(snapshot(groupArrays()), before);
            return false;
        }
        checkDone();
        auto const done = snapshot(groupArrays());
        m_stack.undo();
        EXPECT_EQ(snapshot(groupArrays()), before);
        m_stack.redo();
        EXPECT_EQ(snapshot(groupArrays()), done);
        checkDone();
        // The last undo puts the project back and the clear empties the stack, so the next case
        // starts from the same values and has no earlier command to merge with.
        m_stack.undo();
        m_stack.clear();
        return true;
    }

    unsigned int groupA = 0;
    unsigned int groupB = 0;
    unsigned int groupC = 0;
};

TEST_F(GroupPropertyCommandsTest, EachCommandExchangesItsValueBothWays)
{
    bitvector const both = groupIds({groupA, groupB});
    struct Case {
        char const* name;
        // A factory, because the command is moved into the runner. It also delays construction
        // until the previous case has been undone.
        std::function<std::unique_ptr<ArchiveCommand>()> make;
        char const* text;
        std::function<void()> checkDone;
    };
    Case const cases[] = {
        {"rename", [&] { return std::make_unique<SetGroupNameCommand>(both, QStringLiteral("Wall")); },
         "Rename Group", [&] { EXPECT_EQ(group(groupB)->name(), QStringLiteral("Wall")); }},
        {"recolour", [&] { return std::make_unique<SetGroupColourCommand>(both, QColor(Qt::yellow)); },
         "Set Group Colour", [&] { EXPECT_EQ(group(groupA)->colour(), QColor(Qt::yellow)); }},
        {"lock", [&] { return std::make_unique<SetGroupLockedCommand>(both, true); }, "Set Group Locked",
         [&] { EXPECT_TRUE(group(groupA)->isLocked() && group(groupB)->isLocked()); }},
        {"move", [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(5, -5), 0xFFFFFFFF); },
         "Move Groups",
         [&] {
             // The point is added to the stored offset: (100, 100) + (5, -5) = (105, 95), and B
             // goes from (200, 50) to (205, 45), so the groups keep their distance.
             EXPECT_EQ(placement(groupA).offset, QPointF(105, 95));
             EXPECT_EQ(placement(groupB).offset, QPointF(205, 45));
         }},
        {"rotation step", [&] { return std::make_unique<OffsetGroupRotationCommand>(both, 30); }, "Set Group Rotation",
         [&] {
             // 170 + 30 = 200, which is stored as 200 - 360 = -160. The set rotation case further
             // down keeps its 400 unwrapped, so of the two only the step brings the angle back
             // into range.
             EXPECT_EQ(placement(groupA).rotation, -160.0);
             EXPECT_EQ(placement(groupB).rotation, 10.0);
         }},
        {"set rotation", [&] { return std::make_unique<SetGroupRotationCommand>(both, 400); }, "Set Group Rotation",
         [&] { EXPECT_EQ(placement(groupB).rotation, 400.0); }},
        {"anchor step", [&] { return std::make_unique<SetGroupAnchorPosCommand>(groupIds({groupC}), QPointF(3, 4)); },
         "Move Group Anchor", [&] { EXPECT_EQ(placement(groupC).anchor, QPointF(3, 4)); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ArchiveCommand> command = c.make();
        // The text is read first, since the move below leaves this pointer empty.
        EXPECT_EQ(command->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(doUndoRedo(std::move(command), c.checkDone));
    }
}

TEST_F(GroupPropertyCommandsTest, ChangesThatChangeNothingAreNotPushed)
{
    struct Case {
        char const* name;
        std::function<std::unique_ptr<ArchiveCommand>()> make;
    };
    // No group is stored under id 90, as SetUp adds just three. In the last case the command is
    // built without arguments and so has no group to work on.
    Case const cases[] = {
        {"the name it has", [&] { return std::make_unique<SetGroupNameCommand>(groupIds({groupA}), QStringLiteral("Wall")); }},
        {"the colour it has", [&] { return std::make_unique<SetGroupColourCommand>(groupIds({groupB}), Qt::red); }},
        {"renaming a group the project lacks", [&] { return std::make_unique<SetGroupNameCommand>(groupIds({90}), QStringLiteral("X")); }},
        {"locking a group the project lacks", [&] { return std::make_unique<SetGroupLockedCommand>(groupIds({90}), true); }},
        {"moving a group the project lacks",
         [&] { return std::make_unique<SetGroupOffsetCommand>(groupIds({90}), QPointF(1, 1), 0xFFFFFFFF); }},
        {"turning a group the project lacks", [&] { return std::make_unique<SetGroupRotationCommand>(groupIds({90}), 5); }},
        {"no anchor", [&] { return std::make_unique<SetGroupAnchorPosCommand>(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(doUndoRedo(c.make(), [] {}));
        // doUndoRedo clears the stack only after an accepted command, so a count of zero following
        // a refusal shows that nothing was pushed.
        EXPECT_EQ(m_stack.count(), 0);
    }
}

TEST_F(GroupPropertyCommandsTest, MergesFollowTheirRules)
{
    bitvector const both = groupIds({groupA, groupB});
    // Shares A with the other set and differs in the second group, so the cases show that a
    // partial overlap is not enough to merge.
    bitvector const other = groupIds({groupA, groupC});
    struct Case {
        char const* name;
        std::function<std::unique_ptr<ArchiveCommand>()> first;
        std::function<std::unique_ptr<ArchiveCommand>()> second;
        // Stack entries expected after both commands: 1 when the second merged into the first, 2
        // when it did not.
        int entries;
    };
    // For moves the key decides: 7 and 7 share an entry, 7 and 8 do not, and two moves with
    // 0xFFFFFFFF stay apart although their keys are equal. A rotation step and a set rotation are
    // different classes and still merge when their groups are the same.
    Case const cases[] = {
        {"recolouring the same groups", [&] { return std::make_unique<SetGroupColourCommand>(both, Qt::yellow); },
         [&] { return std::make_unique<SetGroupColourCommand>(both, Qt::cyan); }, 1},
        {"recolouring other groups", [&] { return std::make_unique<SetGroupColourCommand>(both, Qt::yellow); },
         [&] { return std::make_unique<SetGroupColourCommand>(other, Qt::cyan); }, 2},
        {"a drag under one key", [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(1, 0), 7); },
         [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(2, 0), 7); }, 1},
        {"moves under two keys", [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(1, 0), 7); },
         [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(2, 0), 8); }, 2},
        {"nudges", [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(1, 0), 0xFFFFFFFF); },
         [&] { return std::make_unique<SetGroupOffsetCommand>(both, QPointF(2, 0), 0xFFFFFFFF); }, 2},
        {"a rotation step, then a set rotation", [&] { return std::make_unique<OffsetGroupRotationCommand>(both, 5); },
         [&] { return std::make_unique<SetGroupRotationCommand>(both, 45); }, 1},
        {"rotations of other groups", [&] { return std::make_unique<SetGroupRotationCommand>(both, 5); },
         [&] { return std::make_unique<SetGroupRotationCommand>(other, 45); }, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const before = snapshot(groupArrays());
        // Both commands must be accepted, or the count below would say nothing about merging.
        ASSERT_TRUE(run(c.first()));
        ASSERT_TRUE(run(c.second()));
        EXPECT_EQ(m_stack.count(), c.entries);
        while (m_stack.canUndo())
            m_stack.undo();
        // A merged entry has to remember the values from before its first command, not those
        // between the two, since a single undo must take back both changes.
        EXPECT_EQ(snapshot(groupArrays()), before) << "the values from before the first change";
        m_stack.clear();
    }
}

TEST_F(GroupPropertyCommandsTest, MovingTheAnchorLeavesTheFixturesInPlace)
{
    // Unturned: the anchor is the canvas position less the offset.
    rotateGroup(groupA, 0);
    EXPECT_TRUE(doUndoRedo(std::make_unique<SetGroupAnchorPosCommand>(groupA, QPointF(150, 120)), [&] {
        // (150, 120) - (100, 100) = (50, 20). With no rotation the anchor does not affect where
        // the members show, so the offset can stay.
        EXPECT_EQ(placement(groupA).anchor, QPointF(50, 20));
        EXPECT_EQ(placement(groupA).offset, QPointF(100, 100));
    }));

    // Turned: the offset follows, so that the fixture stays.
    CanvasPlacement const shown = onCanvas(1);
    // Taken before the command runs, so that the check can tell whether the offset moved.
    PositionPreset::Transformation const t = placement(groupB);
    QPointF const drop(230, 90);
    EXPECT_TRUE(doUndoRedo(std::make_unique<SetGroupAnchorPosCommand>(groupB, drop), [&] {
        expectNear(onCanvas(1), shown);
        // Mapping the stored anchor through the group's transform must give the drop point again.
        // The tolerance allows for rounding in the rotation.
        QPointF const anchorOnCanvas = geometry->groupTransform(groupB).map(placement(groupB).anchor);
        EXPECT_NEAR(anchorOnCanvas.x(), drop.x(), 1e-9);
        EXPECT_NEAR(anchorOnCanvas.y(), drop.y(), 1e-9);
        EXPECT_NE(placement(groupB).offset, t.offset);
    }));

    // Without the canvas's placement of groups a turned group keeps its
    // anchor.
    geometry.reset();
    // The same drop was accepted above from the same state, as doUndoRedo left it undone. The
    // missing geometry is the only difference, and it turns the move into a refusal.
    EXPECT_FALSE(doUndoRedo(std::make_unique<SetGroupAnchorPosCommand>(groupB, drop), [] {}));
}

} // namespace GroupPropertyCommandsTestCases
