/*
 * Checks how fixtures enter and leave groups: their place and angle on the canvas must survive the
 * change of parent, and a group that loses its last member goes away along with its preset
 * entries. The fixture holds two groups and one free panel, a recorder for removal events and a
 * counting callback that answers the confirmation. Tests run a command, look at both sides of the
 * membership, then undo and compare snapshots of the group arrays.
 */
#include "group_commands_test.h"

#include <commands/groups/add_fixtures_to_group_command.h>
#include <commands/groups/remove_fixtures_from_group_command.h>

namespace MembershipCommandsTestCases {

// Groups A {0} and B {1, 2}; fixture 4, a panel at (70, 80), in none.
class MembershipCommandsTest : public GroupCommandsTest
{
protected:
    void SetUp() override
    {
        GroupCommandsTest::SetUp();
        addFixture(panelType, layer, QPointF(70, 80));
        groupA = addGroup({0}, QPointF(100, 100), QPointF(0.5, 0.5));
        groupB = addGroup({1, 2}, QPointF(300, 0), QPointF(20, 20));
        // Created after the groups, so that it records what the tests do and not the set-up.
        removals = std::make_unique<ApplicationEventRecorder<FixturesRemovedFromGroupEvent, bitvector>>(
            [](FixturesRemovedFromGroupEvent const& event) {
                EXPECT_EQ(event.getArrayId(), Halcyte::FIXTURE_ARRAY_ID);
                return event.getObjectIds();
            });
    }
    void TearDown() override
    {
        // The recorder goes before the base class takes down its own set-up.
        removals.reset();
        GroupCommandsTest::TearDown();
    }

    // Builds a confirmation that counts its calls in asked and gives a fixed answer. It holds
    // this, so a command carrying it must not call it after the test object is gone.
    RemoveFixturesFromGroupCommand::Confirm asking(bool answer)
    {
        return [this, answer] {
            ++asked;
            return answer;
        };
    }

    unsigned int groupA = 0;
    unsigned int groupB = 0;
    int asked = 0;
    std::unique_ptr<ApplicationEventRecorder<FixturesRemovedFromGroupEvent, bitvector>> removals;
};

TEST_F(MembershipCommandsTest, ALeavingFixtureKeepsItsPlaceAndAngle)
{
    // (10, 0) at 30 degrees in a group at (100, 100) turned by 90 about
    // (0.5, 0.5) less half a pixel: (0, 10) turned, (100, 110) on the canvas.
    edit([&] {
        modFixture(1)->setPosition(QPointF(10, 0));
        modFixture(1)->setRotation(30);
    });
    // Gives B a new placement in preset 0, the one that the numbers above are worked out from.
    edit([&] { modPreset(0)->positionPreset()->addGroup(groupB, QPointF(100, 100), QPointF(0.5, 0.5), 90); });
    auto const before = snapshot(groupArrays());

    auto command = std::make_unique<RemoveFixturesFromGroupCommand>(ids({1}), asking(true));
    EXPECT_EQ(command->text(), QStringLiteral("Remove Fixtures From Group"));
    ASSERT_TRUE(run(std::move(command)));
    // Fixture 2 stays behind in B, so the group is not emptied and there is nothing to confirm.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(fixture(1)->groupId(), Fixture::noGroup);
    // The angle is the fixture's own plus the group's, 30 + 90 = 120.
    expectNear(onCanvas(1), {QPointF(100, 110), 120});
    EXPECT_EQ(group(groupB)->fixtures(), (std::set<quint32>{2}));
    auto const removed = snapshot(groupArrays());

    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);
    m_stack.redo();
    EXPECT_EQ(snapshot(groupArrays()), removed);
    // The run, the undo and the redo together leave one event, and it names fixture 1 alone.
    EXPECT_EQ(removals->events, (std::vector<bitvector>{ids({1})})) << "before the undo only";
}

TEST_F(MembershipCommandsTest, CombinedRotationsStayAboveMinus180AndUpTo180)
{
    struct Case {
        double fixture;
        double group;
        double combined;
    };
    // Sums outside the range move by one full turn: 110 + 90 = 200 becomes -160, and -200 becomes
    // 160. The lower bound is excluded, so -90 - 90 = -180 is stored as 180, while 90 + 90 = 180
    // stays.
    Case const cases[] = {{110, 90, -160}, {-110, -90, 160}, {90, 90, 180}, {-90, -90, 180}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.fixture) + " + " + std::to_string(c.group));
        edit([&] { modFixture(1)->setRotation(c.fixture); });
        rotateGroup(groupB, c.group);
        ASSERT_TRUE(run(std::make_unique<RemoveFixturesFromGroupCommand>(ids({1}), asking(true))));
        EXPECT_EQ(fixture(1)->rotation(), c.combined);
        // Brings fixture 1 back into B, which the next case needs before it can remove it again.
        m_stack.undo();
        EXPECT_EQ(fixture(1)->rotation(), c.fixture);
        m_stack.clear();
    }
}

TEST_F(MembershipCommandsTest, AJoiningFixtureKeepsItsPlaceInATurnedGroup)
{
    rotateGroup(groupB, 45);
    CanvasPlacement const shown = onCanvas(4);
    auto const before = snapshot(groupArrays());
    auto command = std::make_unique<AddFixturesToGroupCommand>(ids({1, 3, 4}), groupB);
    EXPECT_EQ(command->text(), QStringLiteral("Add Fixtures To Group"));
    // Fixture 1 is in B already and 3 is the root node, which leaves 4. The moves are read here
    // because the command is handed over on the next line.
    EXPECT_EQ(command->moves().size(), 1u) << "a member and a root node do not move";
    ASSERT_TRUE(run(std::move(command)));
    EXPECT_EQ(fixture(4)->groupId(), groupB);
    EXPECT_EQ(group(groupB)->fixtures(), (std::set<quint32>{1, 2, 4}));
    // Position and angle were free canvas values before. They have to be converted into the frame
    // of B, turned by 45 degrees, for the panel to show unchanged.
    expectNear(onCanvas(4), shown);
    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);
    EXPECT_EQ(removals->events, (std::vector<bitvector>{ids({4})}));

    struct Case {
        char const* name;
        bitvector fixtures;
        unsigned int groupId;
    };
    // The undo above restored the first state, so before still serves as the reference for these
    // refusals.
    Case const nothing[] = {
        {"members already", ids({1, 2}), groupB},
        {"a root node", ids({3}), groupB},
        {"a group the project lacks", ids({4}), 150},
        {"fixtures the project lacks", ids({9, 2100}), groupB},
    };
    for (Case const& c : nothing) {
        SCOPED_TRACE(c.name);
        // Receives the refused command back from the runner, so that its missing error message can
        // be checked: these refusals are silent.
        std::unique_ptr<AddFixturesToGroupCommand> refused;
        EXPECT_FALSE(run(std::make_unique<AddFixturesToGroupCommand>(c.fixtures, c.groupId), &refused));
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->errorMessage());
        EXPECT_EQ(snapshot(groupArrays()), before);
    }
}

TEST_F(MembershipCommandsTest, AsksOnlyWhenTheFirstGroupEmptiedIsPlacedByAPreset)
{
    // This preset places B and not A, which is what the cases mean by placed.
    addPositionPreset(1, {groupB});
    struct Case {
        char const* name;
        bitvector fixtures;
        int asks;
    };
    Case const cases[] = {
        {"all of a placed group", ids({1, 2}), 1},
        {"all of an unplaced group", ids({0}), 0},
        {"some of a placed group", ids({1}), 0},
        {"the first emptied group unplaced, a later one placed", ids({0, 1, 2}), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        auto const before = snapshot(groupArrays());
        // The answer is always no, so a command is accepted exactly when it did not ask. In the
        // last case A is emptied first and is unplaced; that B is emptied too does not bring up
        // the question.
        EXPECT_EQ(run(std::make_unique<RemoveFixturesFromGroupCommand>(c.fixtures, asking(false))), c.asks == 0);
        EXPECT_EQ(asked, c.asks);
        // Only an accepted command is on the stack to be undone.
        if (c.asks == 0)
            m_stack.undo();
        m_stack.clear();
        EXPECT_EQ(snapshot(groupArrays()), before);
    }
    // Refused although the callback would agree, as fixture 4 has no group to leave.
    EXPECT_FALSE(run(std::make_unique<RemoveFixturesFromGroupCommand>(ids({4}), asking(true))))
        << "no fixture in a group";
}

TEST_F(MembershipCommandsTest, AnEmptiedGroupComesBackBeforeItsFixtures)
{
    unsigned int const presetId = addPositionPreset(1, {groupA, groupB});
    auto const before = snapshot(groupArrays());
    // All of A joins B: A is left empty and goes, with its preset entries.
    ASSERT_TRUE(run(std::make_unique<AddFixturesToGroupCommand>(ids({0}), groupB)));
    EXPECT_FALSE(group(groupA));
    EXPECT_FALSE(isPlaced(groupA));
    // The preset loses its entry for A but survives, because B is still placed by it.
    EXPECT_EQ(stored<Preset>(Halcyte::PRESET_ARRAY_ID, presetId)->positionPreset()->groupMask(),
              (std::set<quint32>{groupB}));
    auto const joined = snapshot(groupArrays());
    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before) << "A back under its id, with fixture 0 and its entries";
    m_stack.redo();
    EXPECT_EQ(snapshot(groupArrays()), joined);
    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);

    // Every fixture of both groups leaves them.
    ASSERT_TRUE(run(std::make_unique<RemoveFixturesFromGroupCommand>(ids({0, 1, 2}), asking(true))));
    EXPECT_FALSE(group(groupA));
    EXPECT_FALSE(group(groupB));
    // This time both groups placed by the preset are gone, so the preset goes too, and the undo
    // has to bring back the groups, their members and the preset.
    EXPECT_FALSE(stored<Preset>(Halcyte::PRESET_ARRAY_ID, presetId));
    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);
}

} // namespace MembershipCommandsTestCases
